#pragma once

#include "ExcludedApp.h"

#include <QList>

// Editing the list of excluded applications.
namespace ExclusionEdits {

// `list` with the `chosen` applications appended in order. An application
// without an identifier, or whose identifier is already in the list (also
// one appended just before from `chosen`), is skipped; every ".app" in a
// name is removed.
QList<ExcludedApp> withAdded(QList<ExcludedApp> list, const QList<ExcludedApp>& chosen);

// `list` without every entry with exactly this identifier.
QList<ExcludedApp> without(QList<ExcludedApp> list, const QString& bundleID);

} // namespace ExclusionEdits
