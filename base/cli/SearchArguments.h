#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

// The words after a search command. Options are the words that begin with "--", up to a "--"
// alone; every other word is positional, in order, so that a term may itself begin with "-"
// ("-ون"). --json and --count, which every search takes, are read here; a command names its
// own flags and the options that take a value. An option no command named, a missing value or
// --json with --count is a usage fault (std::invalid_argument).
struct SearchArguments {
    QStringList positional;
    QSet<QString> flags; // without the "--"
    QHash<QString, QString> values;
    bool json = false;
    bool countOnly = false;

    // `valued`: each option that takes a value, with what it needs ("a value", "a language
    // code") for the message when it is missing.
    static SearchArguments parse(const QStringList& words, const QStringList& flagNames,
        const QHash<QString, QString>& valued);

    // The root and the term: the first positional word, and the others joined with spaces as
    // if typed so. A usage fault worded with `noun` ("query", "term") when either is missing.
    QPair<QString, QString> rootAndTerm(const QString& noun) const;

    bool flag(const QString& name) const { return flags.contains(name); }
    bool given(const QString& name) const { return values.contains(name); }
    // The value of `name` as a sura number (1 or more), 0 when not given; else a usage fault.
    int suraNumber(const QString& name) const;
};

// One found aya as the line --json prints: {"ref","sura","aya","text","spans":[{"start",
// "length"}]}, positions in characters from 0, without the line's end.
QByteArray searchResultJson(int sura, int aya, const QString& text, const QList<QPair<int, int>>& spans);
