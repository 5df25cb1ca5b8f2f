#pragma once

#include "HotKeyManager.h"
#include "PasteService.h"
#include "AppSettings.h"
#include "support/CompiledKeyboardLayout.h"
#include "support/FakeAppActivation.h"
#include "support/FakeHotKeyService.h"
#include "support/FakeKeyboardSynth.h"
#include "support/FakeLoginItem.h"
#include "support/FakePasteboard.h"
#include "support/FakeUpdateFramework.h"
#include "support/FakeUrlOpener.h"
#include "support/FakeWindowApps.h"
#include "SyncController.h"
#include "UpdateController.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

// Everything the settings panes observe and drive, with fakes for the
// desktop: the settings in the temporary home, the hot key and a US keyboard, a sync
// controller of a build that can mirror, an update controller over a fake
// framework, the paste service, the login item and the browser.
class SettingsFixture : public ::testing::Test {
protected:
    QSettings defaults{QDir::home().filePath(QStringLiteral("Paxlet.conf")), QSettings::IniFormat};
    AppSettings settings{&defaults};
    FakeHotKeyService hotKeyService;
    HotKeyManager hotKeys{&hotKeyService};
    CompiledKeyboardLayout keyboardLayout;
    SyncController sync{true, &defaults};
    FakeUpdateFramework* framework = nullptr;
    FakeAppActivation activation;
    UpdateController updates{defaults,
                             [this](UpdatePresentationDelegate&, UpdaterSettings& updaterSettings) {
                                 auto created = std::make_unique<FakeUpdateFramework>();
                                 created->settings = &updaterSettings;
                                 framework = created.get();
                                 return created;
                             },
                             activation};
    FakePasteboard pasteboard;
    FakeKeyboardSynth keyboard;
    FakeUrlOpener browser;
    FakeWindowApps windowApps;
    PasteService paste{pasteboard, keyboard, browser};
    FakeLoginItem loginItem;
};
