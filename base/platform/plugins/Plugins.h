#pragma once

#include <QString>

// Qt Multimedia, Network and PrintSupport bring some twenty-six shared libraries that a start-up
// does not need, libmpg123 and SoundTouch three more. The code that uses them lives in plugins
// of our own (libtovanel-sound.so, libtovanel-network.so, libtovanel-print.so,
// libtovanel-codecs.so, in lib/tovanel/plugins), loaded the first time a sound is played, a file
// fetched, a page printed or an MP3 opened. A plugin shares nothing with the program but Qt and
// the libraries it wraps: it hands back a table of plain functions (a struct with `name` and `version`,
// declared in a header of its own), and its objects are reached through abstract classes that
// live in headers only.
namespace Plugins {

// The table of `Table` (a struct with static `name` and `version`), loaded at the first call and
// kept for the life of the process. Null, with `why` set to a message naming the library, when
// the library is missing, does not load, or was built for another version of the table.
template <class Table> const Table* load(QString* why = nullptr);

// The untyped form of load().
const void* table(const char* name, int version, QString* why);

// The library file of plugin `name` in the folder it is looked for in.
QString libraryPath(const char* name);

// Look in `folder` instead of the program's own library folder (empty: back to that); for tests.
void setFolderOverride(const QString& folder);

template <class Table> const Table* load(QString* why)
{
    return static_cast<const Table*>(table(Table::name, Table::version, why));
}

} // namespace Plugins

// What every plugin exports as tovanel_plugin_table, with C linkage: its table when asked for its
// own name and the version it was built for, else null.
using TovanelPluginEntry = const void* (*)(const char* name, int version);
