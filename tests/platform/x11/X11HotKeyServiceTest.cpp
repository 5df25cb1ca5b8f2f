#include "X11HotKeyService.h"

#include <gtest/gtest.h>

namespace {

TEST(X11HotKeyService, WithoutX11DisplayRegistrationFails)
{
    X11HotKeyService service;
    EXPECT_EQ(service.registerHotKey(Qt::ControlModifier | Qt::AltModifier | Qt::Key_V), XCB_IMPLEMENTATION);
    service.unregisterHotKey();
}

} // namespace
