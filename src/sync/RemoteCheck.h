#pragma once

#include "RecordChange.h"

// The fields of a change written by another computer are not taken on
// trust before it reaches the store:
//  - a clip's content hash must be the one its content gives (the store
//    folds clips by it, so a forged hash would swallow another clip); for
//    links and colours, whose hash is taken before the text is trimmed, a
//    hash that differs is replaced by the one the text gives;
//  - a link that is not an http or https address with a host becomes a
//    text, so that it is never opened or dragged as a link.
namespace RemoteCheck {

// False when the change must be skipped. Touches only the detached record,
// so it may run on any thread.
bool admit(RemoteChange& change);

} // namespace RemoteCheck
