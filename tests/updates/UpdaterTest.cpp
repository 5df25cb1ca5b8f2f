// Real update checks against a local HTTPS server whose certificate only
// these tests trust.
#include "Updater.h"

#include "SettingsFile.h"

#include "support/Ed25519KeyPair.h"
#include "support/FakePresentationDelegate.h"
#include "support/FakeUpdatePresenter.h"
#include "support/HttpsTestServer.h"
#include "SystemLog.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using Response = HttpsTestServer::Response;

const QByteArray payload = QByteArray("Paxlet 1.2 package\n").repeated(5000);

struct Release {
    QByteArray build = "12";
    QByteArray version = "1.2";
    QUrl enclosure;
    qint64 length = payload.size();
    QByteArray signature;
    QUrl notes;
};

class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest()
    {
        SystemLog::setSink([this](const QString& line) { log << line; });
        publish(payload, payload);
    }
    ~UpdaterTest() override { SystemLog::setSink({}); }

    UpdaterConfig config() const
    {
        UpdaterConfig config;
        config.feedUrl = server.url("/appcast.xml");
        config.publicKey = key.publicKey();
        config.currentBuild = "10";
        config.currentVersion = "1.0";
        config.downloadFolder = folder.filePath("Updates");
        config.ssl = server.clientConfiguration();
        config.transferTimeoutMs = 5'000;
        return config;
    }

    // Serves a feed with release 1.2 (signed over signedBytes) and an older
    // one at feedPath, the release notes and the package bytes served.
    void publish(const QByteArray& signedBytes, const QByteArray& served, Release release = {},
                 const QString& feedPath = QStringLiteral("/appcast.xml"))
    {
        if (release.enclosure.isEmpty())
            release.enclosure = server.url("/Paxlet-1.2.tar.gz");
        if (release.signature.isEmpty())
            release.signature = key.sign(signedBytes).toBase64();
        if (release.notes.isEmpty())
            release.notes = server.url("/notes.html");
        Release old;
        old.build = "9";
        old.version = "0.9";
        old.enclosure = server.url("/old.tar.gz");
        old.length = 10;
        old.signature = "QUJD";
        server.serve(feedPath, Response::ok(feed({release, old})));
        server.serve("/notes.html", Response::ok("<h2>Neu in 1.2</h2><p>Schneller.</p>"));
        server.serve("/Paxlet-1.2.tar.gz", Response::ok(served));
    }

    static QByteArray feed(const QList<Release>& releases)
    {
        QByteArray items;
        for (const Release& r : releases) {
            items += "<item><title>Paxlet " + r.version + "</title><sparkle:version>" + r.build
                     + "</sparkle:version><sparkle:shortVersionString>" + r.version + "</sparkle:shortVersionString>";
            if (!r.notes.isEmpty())
                items += "<sparkle:releaseNotesLink>" + r.notes.toEncoded() + "</sparkle:releaseNotesLink>";
            items += "<enclosure url=\"" + r.enclosure.toEncoded() + "\" length=\"" + QByteArray::number(r.length)
                     + "\" type=\"application/octet-stream\" sparkle:edSignature=\"" + r.signature + "\"/></item>";
        }
        return R"(<?xml version="1.0" encoding="utf-8"?><rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel><title>Paxlet</title>)"
               + items + "</channel></rss>";
    }

    Updater& start(const UpdaterConfig& configuration)
    {
        auto fake = std::make_unique<FakeUpdatePresenter>();
        presenter = fake.get();
        updater = std::make_unique<Updater>(configuration, std::move(fake), delegate, settings);
        updater->start();
        return *updater;
    }

    // A user's check with automatic checks off, run until its outcome.
    void checkByHand(const UpdaterConfig& configuration)
    {
        start(configuration);
        settings.setAutomaticallyChecksForUpdates(false);
        updater->checkForUpdates();
        waitForEnd();
    }

    void waitForEnd()
    {
        QTest::qWait(0);
        EXPECT_TRUE(QTest::qWaitFor([this] { return updater->canCheckForUpdates(); }, 10'000));
    }

    // Every file in the download folder, hidden ones included.
    QStringList downloads() const
    {
        return QDir(folder.filePath("Updates")).entryList(QDir::Files | QDir::Hidden);
    }

    HttpsTestServer server;
    Ed25519KeyPair key;
    QTemporaryDir folder;
    FakePresentationDelegate delegate;
    std::unique_ptr<QSettings> usersFile = SettingsFile::openUsersFile();
    UpdaterSettings settings{*usersFile};
    FakeUpdatePresenter* presenter = nullptr;
    std::unique_ptr<Updater> updater;
    QStringList log;
};
} // namespace

TEST_F(UpdaterTest, UserCheckOffersTheNewestReleaseDownloadsAndVerifiesIt)
{
    start(config());
    settings.setAutomaticallyChecksForUpdates(false);
    ASSERT_TRUE(updater->canCheckForUpdates());
    QSignalSpy canCheck(updater.get(), &UpdateFramework::canCheckForUpdatesChanged);
    QSignalSpy lastCheck(&settings, &UpdaterSettings::lastUpdateCheckDateChanged);
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);

    updater->checkForUpdates();
    EXPECT_FALSE(updater->canCheckForUpdates());
    waitForEnd();

    ASSERT_EQ(presenter->found.size(), 1);
    const FakeUpdatePresenter::Found& found = presenter->found[0];
    EXPECT_EQ(found.offer.item.displayVersion, "1.2");
    EXPECT_EQ(found.currentVersion, "1.0");
    EXPECT_TRUE(found.inFront);
    EXPECT_EQ(found.offer.releaseNotes, "<h2>Neu in 1.2</h2><p>Schneller.</p>");
    EXPECT_EQ(delegate.presented, QList<bool>{true});
    EXPECT_EQ(presenter->progress, (QStringList{"Nach Updates suchen …", "Update wird geladen …"}));
    EXPECT_TRUE(presenter->errors.isEmpty()) << presenter->errors.join('\n').toStdString();

    ASSERT_EQ(presenter->downloaded.size(), 1);
    const QString file = presenter->downloaded[0];
    EXPECT_EQ(file, folder.filePath("Updates/Paxlet-1.2.tar.gz"));
    QFile downloaded(file);
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(downloaded.readAll(), payload);
    EXPECT_FALSE(downloaded.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    EXPECT_EQ(downloads(), QStringList{"Paxlet-1.2.tar.gz"});

    EXPECT_EQ(canCheck.count(), 2);
    ASSERT_EQ(lastCheck.count(), 1);
    EXPECT_GE(settings.lastUpdateCheckDate(), before);
    EXPECT_EQ(lastCheck[0][0].toDateTime(), settings.lastUpdateCheckDate());
    EXPECT_EQ(server.requests(), (QStringList{"/appcast.xml", "/notes.html", "/Paxlet-1.2.tar.gz"}));
}

TEST_F(UpdaterTest, DeclinedOfferDownloadsNothing)
{
    start(config());
    presenter->acceptDownloads = false;
    settings.setAutomaticallyChecksForUpdates(false);
    updater->checkForUpdates();
    waitForEnd();
    EXPECT_EQ(presenter->found.size(), 1);
    EXPECT_TRUE(presenter->downloaded.isEmpty());
    EXPECT_FALSE(server.requests().contains("/Paxlet-1.2.tar.gz"));
}

TEST_F(UpdaterTest, NoNewerReleaseIsReported)
{
    UpdaterConfig newest = config();
    newest.currentBuild = "12";
    newest.currentVersion = "1.2";
    checkByHand(newest);
    EXPECT_EQ(presenter->noUpdate, QStringList{"1.2"});
    EXPECT_TRUE(presenter->found.isEmpty());
    EXPECT_TRUE(settings.lastUpdateCheckDate().isValid());
}

TEST_F(UpdaterTest, DownloadsThatDoNotVerifyAreRefusedAndDeleted)
{
    QByteArray altered = payload;
    altered[1234] = 'X';
    const Ed25519KeyPair otherKey;
    struct Case {
        const char* name;
        QByteArray served;
        std::function<void(Release&)> change;
        const char* error;
    };
    const auto unchanged = [](Release&) {};
    const Case cases[] = {
        {"altered bytes", altered, unchanged, "Signatur"},
        {"signed by another key", payload, [&](Release& r) { r.signature = otherKey.sign(payload).toBase64(); },
         "Signatur"},
        {"signature that is no base64", payload, [](Release& r) { r.signature = "!!!"; }, "Signatur"},
        {"shorter than announced", payload.chopped(1), unchanged, "Größe"},
        {"longer than announced", payload + "x", unchanged, "größer als erwartet"},
        {"announced length wrong", payload, [](Release& r) { r.length = payload.size() + 1; }, "Größe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Release release;
        c.change(release);
        publish(payload, c.served, release);
        checkByHand(config());
        ASSERT_EQ(presenter->errors.size(), 1);
        EXPECT_TRUE(presenter->errors[0].contains(QString::fromUtf8(c.error))) << presenter->errors[0].toStdString();
        EXPECT_TRUE(presenter->downloaded.isEmpty());
        updater.reset();
        EXPECT_TRUE(downloads().isEmpty()) << downloads().join(' ').toStdString();
    }
}

TEST_F(UpdaterTest, PlainHttpIsRefusedForFeedDownloadAndRedirects)
{
    struct Case {
        const char* name;
        std::function<void(UpdaterConfig&)> prepare;
    };
    const Case cases[] = {
        {"feed", [](UpdaterConfig& c) { c.feedUrl = QUrl("http://127.0.0.1:9/appcast.xml"); }},
        {"download",
         [this](UpdaterConfig&) {
             Release release;
             release.enclosure = QUrl("http://127.0.0.1:9/Paxlet-1.2.tar.gz");
             publish(payload, payload, release);
         }},
        {"redirected download",
         [this](UpdaterConfig&) {
             publish(payload, payload);
             server.serve("/Paxlet-1.2.tar.gz", Response::redirect("http://127.0.0.1:9/Paxlet-1.2.tar.gz"));
         }},
        {"redirected feed",
         [this](UpdaterConfig&) {
             server.serve("/appcast.xml", Response::redirect("http://127.0.0.1:9/appcast.xml"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdaterConfig configuration = config();
        c.prepare(configuration);
        checkByHand(configuration);
        ASSERT_EQ(presenter->errors.size(), 1);
        EXPECT_TRUE(presenter->errors[0].contains("nur über HTTPS")) << presenter->errors[0].toStdString();
        EXPECT_TRUE(presenter->downloaded.isEmpty());
    }
}

TEST_F(UpdaterTest, SecureRedirectsAreFollowed)
{
    publish(payload, payload, Release(), QStringLiteral("/moved/appcast.xml"));
    server.serve("/appcast.xml", Response::redirect("/moved/appcast.xml"));
    checkByHand(config());
    EXPECT_EQ(presenter->downloaded.size(), 1);
    EXPECT_TRUE(presenter->errors.isEmpty()) << presenter->errors.join('\n').toStdString();
}

TEST_F(UpdaterTest, FeedsThatCannotBeReadAreReported)
{
    struct Case {
        const char* name;
        Response response;
        const char* error;
    };
    const Case cases[] = {
        {"huge announced", Response::ok(QByteArray(6 * 1024 * 1024, ' ')), "größer als erwartet"},
        {"huge unannounced", Response::unannounced(QByteArray(6 * 1024 * 1024, ' ')), "größer als erwartet"},
        {"malformed", Response::ok("<rss><channel><item>"), "fehlerhaft"},
        {"missing", Response::withStatus(404, "nicht da"), "Fehler 404"},
        {"server error", Response::withStatus(500, "kaputt"), "Fehler 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/appcast.xml", c.response);
        checkByHand(config());
        ASSERT_EQ(presenter->errors.size(), 1);
        EXPECT_TRUE(presenter->errors[0].contains(QString::fromUtf8(c.error))) << presenter->errors[0].toStdString();
        EXPECT_TRUE(presenter->found.isEmpty());
        EXPECT_TRUE(settings.lastUpdateCheckDate().isValid());
    }
}

TEST_F(UpdaterTest, SilentServersTimeOut)
{
    server.serve("/appcast.xml", Response::never());
    UpdaterConfig impatient = config();
    impatient.transferTimeoutMs = 300;
    checkByHand(impatient);
    EXPECT_EQ(presenter->errors, QStringList{"Der Update-Server antwortet nicht."});
}

TEST_F(UpdaterTest, UntrustedCertificatesFailTheCheck)
{
    UpdaterConfig systemTrustOnly = config();
    systemTrustOnly.ssl.reset(); // the system's certificates
    checkByHand(systemTrustOnly);
    ASSERT_EQ(presenter->errors.size(), 1);
    EXPECT_TRUE(presenter->errors[0].contains("sichere Verbindung")) << presenter->errors[0].toStdString();
    EXPECT_TRUE(presenter->found.isEmpty());
}

TEST_F(UpdaterTest, CancellingEndsTheCheckQuietly)
{
    server.serve("/appcast.xml", Response::never());
    start(config());
    settings.setAutomaticallyChecksForUpdates(false);
    updater->checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests().size() == 1; }, 5'000));
    ASSERT_TRUE(presenter->cancel);
    presenter->cancel();
    waitForEnd();
    EXPECT_TRUE(presenter->errors.isEmpty());
    EXPECT_TRUE(presenter->noUpdate.isEmpty());
    EXPECT_FALSE(settings.lastUpdateCheckDate().isValid());
}

TEST_F(UpdaterTest, ScheduledCheckRunsWhenDueAndLetsTheDelegateBringTheOfferForward)
{
    start(config());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !presenter->found.isEmpty(); }, 10'000));
    EXPECT_FALSE(presenter->found[0].inFront);
    EXPECT_EQ(delegate.presented, QList<bool>{false});
    EXPECT_TRUE(presenter->progress.isEmpty());
    waitForEnd();
    // The user answered the offer, so the download is shown in front.
    EXPECT_EQ(presenter->downloadedInFront, QList<bool>{true});
}

TEST_F(UpdaterTest, ScheduledCheckDownloadsByItselfWhenAllowed)
{
    settings.setAutomaticallyDownloadsUpdates(true);
    delegate.gentle = false;
    start(config());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !presenter->downloaded.isEmpty(); }, 10'000));
    EXPECT_TRUE(presenter->found.isEmpty());
    EXPECT_EQ(presenter->downloadedInFront, QList<bool>{true});
    EXPECT_EQ(delegate.presented, QList<bool>{false});
}

TEST_F(UpdaterTest, ScheduledFailuresAreLoggedNotShown)
{
    server.serve("/appcast.xml", Response::withStatus(404, "nicht da"));
    start(config());
    ASSERT_TRUE(QTest::qWaitFor([this] { return settings.lastUpdateCheckDate().isValid(); }, 10'000));
    waitForEnd();
    EXPECT_TRUE(presenter->errors.isEmpty());
    EXPECT_TRUE(log.contains("Paxlet: Update fehlgeschlagen: Der Update-Server meldet den Fehler 404."))
        << log.join('\n').toStdString();
}

TEST_F(UpdaterTest, RecentlyCheckedUpdaterWaitsForTheInterval)
{
    settings.setLastUpdateCheckDate(QDateTime::currentDateTimeUtc().addSecs(-60));
    start(config());
    QTest::qWait(300);
    EXPECT_TRUE(server.requests().isEmpty());
}

// The schedule follows the settings while the updater runs: a check is due
// once automatic checks are turned on, or once a shorter interval has passed.
TEST_F(UpdaterTest, ChangedSettingsReplanTheScheduledCheck)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"automatic checks turned on", [this] { settings.setAutomaticallyChecksForUpdates(false); },
         [this] { settings.setAutomaticallyChecksForUpdates(true); }},
        {"interval shortened",
         [this] { settings.setLastUpdateCheckDate(QDateTime::currentDateTimeUtc().addSecs(-2 * 3600)); },
         [this] { settings.setUpdateCheckInterval(3'600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        start(config());
        c.change();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !presenter->found.isEmpty(); }, 10'000));
        EXPECT_EQ(delegate.presented.last(), false);
        waitForEnd();
        updater.reset();
    }
}

TEST_F(UpdaterTest, BuildWithoutFeedNeverChecksAndSaysSo)
{
    UpdaterConfig unconfigured = config();
    unconfigured.feedUrl = QUrl();
    start(unconfigured);
    EXPECT_FALSE(updater->isConfigured());
    EXPECT_FALSE(updater->canCheckForUpdates());
    EXPECT_TRUE(log.contains("Paxlet: Dieser Build hat keine Update-Quelle; es wird nicht nach Updates gesucht."));
    updater->checkForUpdates();
    QTest::qWait(100);
    EXPECT_EQ(presenter->errors, QStringList{"In diesem Build ist keine Update-Quelle eingerichtet."});
    EXPECT_TRUE(server.requests().isEmpty());

    UpdaterConfig badKey = config();
    badKey.publicKey = "zu kurz";
    EXPECT_FALSE(badKey.isConfigured());
}
