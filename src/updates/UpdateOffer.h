#pragma once

#include "AppcastItem.h"

#include <QString>

// A newer release found by a check, with its release notes (HTML or plain
// text; empty when the feed gives none or they could not be fetched).
struct UpdateOffer {
    AppcastItem item;
    QString releaseNotes;
};
