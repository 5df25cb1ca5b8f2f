#pragma once

#include <QByteArray>
#include <QString>

// Builds (once, then reuses) a store folder holding `clips` clips of the
// mix of a long history: texts (70 % up to 100 characters, 25 % up to 2 KB,
// 5 % up to 20 KB; about 90 MB at 100,000 clips), a tenth of them with RTF,
// and 1% images of 200 KB. Rows are written in one transaction straight into a
// file the store created, since adding 100,000 clips one durable commit at a
// time would take many minutes.
QString benchStoreFolder(int clips);

// Prepares a launch of the application: points its data folder
// ($XDG_DATA_HOME) at `dataHome`, whose store folder links to the shared
// fixture of `clips` clips (copying it would cost more than most
// measurements; no store without clips), keeps every clip (no pruning of
// the fixture) and marks it as launched before, so that no settings window
// opens. Call before the application object
// exists.
void prepareBenchLaunch(int clips, const QString& dataHome);

// Resident memory of this process in bytes.
qint64 residentBytes();

// Resident memory in MB, in all and split into the program's own memory and
// mapped file pages (which the system may drop and read again).
QByteArray residentSummary();
