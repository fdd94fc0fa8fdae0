#pragma once

#include <QWidget>

class GlassButton;
class QProgressBar;
struct TypedSearchResult;

// The typed search's progress: a bar with the records walked and those that remain, and a
// stop button beside it. Shown while a search runs; after a stop it stays and says how far
// the search came and what it found until then.
class TypedProgressRow : public QWidget {
    Q_OBJECT
public:
    explicit TypedProgressRow(QWidget* parent = nullptr);

    QProgressBar* typedProgress = nullptr;
    GlassButton* typedStop = nullptr;

    void started();
    void progressed(qint64 done, qint64 total);
    // Hides the row after a whole search; after a stop it states the stop.
    void finished(const TypedSearchResult& result);

    static QString runningText(qint64 done, qint64 total);
    static QString stoppedText(const TypedSearchResult& result);

signals:
    void stopRequested();

private:
    void setBar(qint64 done, qint64 total, const QString& text);
};
