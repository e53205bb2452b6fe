// The lookup over HTTP against a server of the test's own on 127.0.0.1:
// each answer MusicBrainz can give read into what the user is told, the
// request as MusicBrainz wants it, the cache, the spacing of requests, the
// time limit and the cancel.

#include "../musicbrainz/Answers.h"
#include "LocalHttpServer.h"
#include "TestEnv.h"
#include "lookup/MusicBrainzClient.h"
#include "musicbrainz/LookupCache.h"
#include "system/SettingsStore.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using Status = LookupOutcome::Status;

const QByteArray kPath = "/ws/2/discid/";

class Lookup : public ::testing::Test
{
protected:
    Lookup()
    {
        EXPECT_TRUE(server.listening());
        useServer(server.url());
        MusicBrainzClient::setCacheFolder(cacheBase());
        MusicBrainzClient::setTimeoutMs(10000);
        // Were a setting ever to fall back to the public server, this one
        // would hear it instead of the internet.
        MusicBrainzClient::setDefaultServer(fallback.url());
    }
    ~Lookup() override
    {
        MusicBrainzClient::setDefaultServer(QString());
        MusicBrainzClient::setCacheFolder(QString());
        MusicBrainzClient::setTimeoutMs(10000);
    }

    static void useServer(const QString &url)
    {
        SettingsStore s = SettingsStore::own();
        s.writeString(QStringLiteral("MusicBrainzServer"), url);
        s.sync();
    }

    QString cacheBase() const { return env.dataDir() + QStringLiteral("/cache/musicbrainz"); }
    // The entry of a disc in the cache of the test's server.
    QString entry(const QString &discId) const
    {
        return musicbrainz::LookupCache::serverFolder(cacheBase(), server.url()) +
               QLatin1Char('/') + discId + QStringLiteral(".json");
    }
    // Makes the entry of a disc as old as given.
    void age(const QString &discId, int hours)
    {
        QFile file(entry(discId));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600LL * hours),
                                     QFileDevice::FileModificationTime));
    }

    void script(const QString &discId, const HttpReply &reply)
    {
        server.answer(kPath + discId.toLatin1(), reply);
    }

    // Runs one lookup to its end; the outcome delivered exactly once.
    LookupOutcome run(MusicBrainzClient &client, const QString &discId, int waitMs = 15000)
    {
        QSignalSpy spy(&client, &MusicBrainzClient::finished);
        client.lookup(discId);
        EXPECT_TRUE(client.running());
        if (!spy.wait(waitMs))
            ADD_FAILURE() << "no outcome for " << discId.toStdString();
        QTest::qWait(50);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_FALSE(client.running());
        return spy.isEmpty() ? LookupOutcome() : spy.first().first().value<LookupOutcome>();
    }

    TestEnv env;
    LocalHttpServer server;
    LocalHttpServer fallback;
};

TEST_F(Lookup, OneReleaseFoundWithTheRequestAsMusicBrainzAsksForIt)
{
    script(answers::kAlbumDisc, {200, answers::oneRelease()});
    MusicBrainzClient client;
    const LookupOutcome o = run(client, answers::kAlbumDisc);
    EXPECT_EQ(o.status, Status::Found);
    EXPECT_EQ(o.discId, answers::kAlbumDisc);
    EXPECT_FALSE(o.fromCache);
    EXPECT_TRUE(o.message.isEmpty());
    ASSERT_EQ(o.releases.size(), 1u);
    EXPECT_EQ(o.releases[0].title, QStringLiteral("Písně z Hradce"));
    ASSERT_EQ(o.releases[0].media.at(0).tracks.size(), 3u);

    ASSERT_EQ(server.requests().size(), 1u);
    const HttpRequest &r = server.requests()[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, "/ws/2/discid/" + answers::kAlbumDisc.toLatin1() +
                            "?inc=recordings+artist-credits&fmt=json");
    EXPECT_EQ(r.headers.value("user-agent"),
              QByteArray("Velmora/" VELMORA_VERSION_STRING " ( https://velmora.norvane.cz )"));
    EXPECT_EQ(r.headers.value("accept"), "application/json");
    EXPECT_EQ(MusicBrainzClient::userAgent().toLatin1(), r.headers.value("user-agent"));
}

TEST_F(Lookup, AnAnswerOfTheLastDayIsUsedAndAnOlderOneOnlyWhenTheServerFails)
{
    script(answers::kSecondDisc, {200, answers::twoDiscRelease()});
    MusicBrainzClient client;
    EXPECT_EQ(run(client, answers::kSecondDisc).status, Status::Found);
    // Asked again within the day: the cache answers, and only after the
    // event loop runs again.
    MusicBrainzClient other;
    QSignalSpy spy(&other, &MusicBrainzClient::finished);
    other.lookup(answers::kSecondDisc);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(spy.wait(5000));
    LookupOutcome o = spy.first().first().value<LookupOutcome>();
    EXPECT_EQ(o.status, Status::Found);
    EXPECT_TRUE(o.fromCache);
    EXPECT_TRUE(o.message.isEmpty());
    ASSERT_EQ(o.releases.size(), 1u);
    const musicbrainz::Medium *m = o.releases[0].mediumOf(answers::kSecondDisc);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->position, 2);
    EXPECT_EQ(server.requests().size(), 1u);

    // A day old, the answer is asked for again and the new one kept.
    age(answers::kSecondDisc, 25);
    script(answers::kSecondDisc, {200, answers::severalReleases()});
    o = run(client, answers::kSecondDisc);
    EXPECT_EQ(o.status, Status::Found);
    EXPECT_FALSE(o.fromCache);
    EXPECT_EQ(o.releases.size(), 3u);
    EXPECT_EQ(server.requests().size(), 2u);

    // Old, and the server fails: the earlier answer, with the failure told.
    age(answers::kSecondDisc, 25);
    script(answers::kSecondDisc, {500, "oops", "text/plain"});
    o = run(client, answers::kSecondDisc);
    EXPECT_EQ(o.status, Status::Found);
    EXPECT_TRUE(o.fromCache);
    EXPECT_EQ(o.releases.size(), 3u);
    EXPECT_TRUE(o.message.startsWith(
        QStringLiteral("Server MusicBrainz odpověděl chybou (HTTP 500); zkuste to za chvíli.")))
        << o.message.toStdString();
    EXPECT_TRUE(o.message.contains(QStringLiteral("dřívějším"))) << o.message.toStdString();
    EXPECT_EQ(server.requests().size(), 3u);

    // The server no longer knows the disc: its earlier answer goes.
    script(answers::kSecondDisc, {404, answers::notFound()});
    EXPECT_EQ(run(client, answers::kSecondDisc).status, Status::NotFound);
    EXPECT_FALSE(QFile::exists(entry(answers::kSecondDisc)));
    EXPECT_EQ(server.requests().size(), 4u);
}

TEST_F(Lookup, TheAnswersOfOneServerDoNotStandInForAnothers)
{
    script(answers::kAlbumDisc, {200, answers::oneRelease()});
    MusicBrainzClient client;
    EXPECT_EQ(run(client, answers::kAlbumDisc).status, Status::Found);
    // Another server, not reached: it has no answers of its own to stand in.
    useServer(QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::deadPort()));
    const LookupOutcome o = run(client, answers::kAlbumDisc);
    EXPECT_EQ(o.status, Status::NoNetwork);
    EXPECT_FALSE(o.fromCache);
    EXPECT_TRUE(o.releases.empty());
    EXPECT_NE(musicbrainz::LookupCache::serverFolder(cacheBase(), server.url()),
              musicbrainz::LookupCache::serverFolder(cacheBase(), MusicBrainzClient::server()));
}

TEST_F(Lookup, SeveralReleasesAllGiven)
{
    script(answers::kSeveralDisc, {200, answers::severalReleases()});
    MusicBrainzClient client;
    const LookupOutcome o = run(client, answers::kSeveralDisc);
    EXPECT_EQ(o.status, Status::Found);
    ASSERT_EQ(o.releases.size(), 3u);
    EXPECT_EQ(o.releases[1].formats(), QStringLiteral("CD + DVD-Video"));
}

TEST_F(Lookup, EachFailingAnswerToldInCzechAndNothingCached)
{
    struct Case
    {
        HttpReply reply;
        Status status;
        QString message;
    };
    const QString id = answers::kAlbumDisc;
    const Case cases[] = {
        {{404, answers::notFound()},
         Status::NotFound,
         QStringLiteral("Databáze MusicBrainz tento disk zatím nezná (disc ID %1). Můžete ho tam "
                        "přidat.")
             .arg(id)},
        // A 200 without releases says the same.
        {{200, R"({"id":"x","releases":[]})"},
         Status::NotFound,
         QStringLiteral("Databáze MusicBrainz tento disk zatím nezná (disc ID %1). Můžete ho tam "
                        "přidat.")
             .arg(id)},
        {{503, "<html>Slow down</html>", "text/html"},
         Status::SlowDown,
         QStringLiteral("Server MusicBrainz je přetížen a žádá o zpomalení; zkuste to za chvíli.")},
        {{500, "oops", "text/plain"},
         Status::ServerError,
         QStringLiteral("Server MusicBrainz odpověděl chybou (HTTP 500); zkuste to za chvíli.")},
        {{200, "<html>captive portal</html>", "text/html"},
         Status::Malformed,
         QStringLiteral("Odpověď serveru MusicBrainz se nedá přečíst; zkuste to později.")},
        {{200, answers::oneRelease().left(300)},
         Status::Malformed,
         QStringLiteral("Odpověď serveru MusicBrainz se nedá přečíst; zkuste to později.")},
    };
    int sent = 0;
    for (const Case &c : cases) {
        script(id, c.reply);
        MusicBrainzClient client;
        const LookupOutcome o = run(client, id);
        ++sent;
        EXPECT_EQ(o.status, c.status) << c.reply.status << ' ' << c.reply.body.toStdString();
        EXPECT_EQ(o.message, c.message);
        EXPECT_TRUE(o.releases.empty());
        EXPECT_FALSE(o.fromCache);
        // One request a lookup, no retries.
        EXPECT_EQ(server.requests().size(), size_t(sent));
    }
    EXPECT_FALSE(QFile::exists(entry(id)));
}

TEST_F(Lookup, ABodyBeyondTheBoundIsGivenUp)
{
    QByteArray huge = answers::oneRelease();
    huge += QByteArray(5 * 1024 * 1024, ' ');
    script(answers::kAlbumDisc, {200, huge});
    MusicBrainzClient client;
    const LookupOutcome o = run(client, answers::kAlbumDisc);
    EXPECT_EQ(o.status, Status::Malformed);
    EXPECT_FALSE(o.message.isEmpty());
}

TEST_F(Lookup, AServerThatNeverAnswersTimesOut)
{
    HttpReply silent;
    silent.never = true;
    script(answers::kAlbumDisc, silent);
    MusicBrainzClient::setTimeoutMs(300);
    MusicBrainzClient client;
    QElapsedTimer t;
    t.start();
    const LookupOutcome o = run(client, answers::kAlbumDisc, 5000);
    EXPECT_EQ(o.status, Status::TimedOut);
    EXPECT_EQ(o.message,
              QStringLiteral("Server MusicBrainz neodpověděl včas; zkuste to za chvíli."));
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(Lookup, ACancelStopsTheRequestAndIsToldOnce)
{
    HttpReply silent;
    silent.never = true;
    script(answers::kAlbumDisc, silent);
    MusicBrainzClient client;
    QSignalSpy spy(&client, &MusicBrainzClient::finished);
    client.lookup(answers::kAlbumDisc);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, 5000));
    client.cancel();
    ASSERT_EQ(spy.count(), 1);
    const LookupOutcome o = spy.first().first().value<LookupOutcome>();
    EXPECT_EQ(o.status, Status::Cancelled);
    EXPECT_TRUE(o.message.isEmpty());
    EXPECT_FALSE(client.running());
    client.cancel(); // nothing runs: nothing more told
    QTest::qWait(300);
    EXPECT_EQ(spy.count(), 1);

    // Cancelled while waiting its turn, the request never goes out.
    client.lookup(answers::kSecondDisc);
    client.cancel();
    EXPECT_EQ(spy.count(), 2);
    QTest::qWait(1300);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(spy.count(), 2);

    // A cached answer cancelled before it is delivered is not delivered.
    ASSERT_TRUE(
        musicbrainz::LookupCache(musicbrainz::LookupCache::serverFolder(cacheBase(), server.url()))
            .store(answers::kSeveralDisc, answers::severalReleases()));
    client.lookup(answers::kSeveralDisc);
    client.cancel();
    QTest::qWait(100);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.last().first().value<LookupOutcome>().status, Status::Cancelled);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(Lookup, LookupsInQuickSuccessionGoOutASecondApart)
{
    script(answers::kAlbumDisc, {200, answers::oneRelease()});
    script(answers::kSecondDisc, {200, answers::twoDiscRelease()});
    script(answers::kSeveralDisc, {404, answers::notFound()});
    MusicBrainzClient a, b, c;
    QSignalSpy spyA(&a, &MusicBrainzClient::finished);
    QSignalSpy spyB(&b, &MusicBrainzClient::finished);
    QSignalSpy spyC(&c, &MusicBrainzClient::finished);
    a.lookup(answers::kAlbumDisc);
    b.lookup(answers::kSecondDisc);
    c.lookup(answers::kSeveralDisc);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spyA.size() && spyB.size() && spyC.size(); }, 10000));
    ASSERT_EQ(server.requests().size(), 3u);
    EXPECT_GE(server.requests()[1].atMs - server.requests()[0].atMs, 900);
    EXPECT_GE(server.requests()[2].atMs - server.requests()[1].atMs, 900);
    EXPECT_EQ(spyB.first().first().value<LookupOutcome>().status, Status::Found);
    EXPECT_EQ(spyC.first().first().value<LookupOutcome>().status, Status::NotFound);
}

TEST_F(Lookup, NoServerListeningIsNoNetwork)
{
    useServer(QStringLiteral("http://127.0.0.1:%1/").arg(LocalHttpServer::deadPort()));
    MusicBrainzClient client;
    const LookupOutcome o = run(client, answers::kAlbumDisc);
    EXPECT_EQ(o.status, Status::NoNetwork);
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("Server MusicBrainz není dostupný (")))
        << o.message.toStdString();
    EXPECT_TRUE(o.message.endsWith(QStringLiteral("). Zkontrolujte připojení k internetu.")));
    // In Czech, naming the server, without Qt's English words.
    EXPECT_TRUE(o.message.contains(QStringLiteral("127.0.0.1"))) << o.message.toStdString();
    EXPECT_FALSE(o.message.contains(QStringLiteral("Connection"))) << o.message.toStdString();
}

TEST_F(Lookup, AServerSettingThatNamesNoServerSendsNothing)
{
    useServer(QStringLiteral("htp:/127.0.0.1"));
    MusicBrainzClient client;
    const LookupOutcome o = run(client, answers::kAlbumDisc);
    EXPECT_EQ(o.status, Status::BadSetting);
    EXPECT_TRUE(o.message.contains(QStringLiteral("MusicBrainzServer („htp:/127.0.0.1“)")))
        << o.message.toStdString();
    EXPECT_TRUE(o.message.contains(QStringLiteral("Dotaz nebyl odeslán")));
    QTest::qWait(1200); // past the spacing: nothing waits its turn
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(fallback.requests().empty());
}

TEST_F(Lookup, ARedirectToAnotherServerIsNotFollowed)
{
    // Another port is another server, one that would answer well.
    LocalHttpServer other;
    ASSERT_TRUE(other.listening());
    other.answer(kPath + answers::kAlbumDisc.toLatin1(), {200, answers::oneRelease()});
    HttpReply away;
    away.status = 302;
    away.location = other.url().toLatin1() + kPath + answers::kAlbumDisc.toLatin1();
    script(answers::kAlbumDisc, away);
    MusicBrainzClient client;
    const LookupOutcome o = run(client, answers::kAlbumDisc);
    EXPECT_EQ(o.status, Status::ServerError);
    EXPECT_TRUE(o.releases.empty());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(other.requests().empty());

    // Within the same server a moved path is followed.
    HttpReply moved;
    moved.status = 301;
    moved.location = server.url().toLatin1() + "/mirror" + kPath + answers::kSecondDisc.toLatin1();
    script(answers::kSecondDisc, moved);
    server.answer("/mirror" + kPath + answers::kSecondDisc.toLatin1(),
                  {200, answers::twoDiscRelease()});
    EXPECT_EQ(run(client, answers::kSecondDisc).status, Status::Found);
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(Lookup, ADiscIdThatCannotBeOneSendsNothing)
{
    MusicBrainzClient client;
    for (const QString &id :
         {QString(), QStringLiteral("../../admin?x=1"), QStringLiteral("a b")}) {
        const LookupOutcome o = run(client, id);
        EXPECT_EQ(o.status, Status::Malformed);
        EXPECT_FALSE(o.message.isEmpty());
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(MusicBrainzServer, TheSettingWithItsDefault)
{
    TestEnv env;
    SettingsStore s = SettingsStore::own();
    s.remove(QStringLiteral("MusicBrainzServer"));
    EXPECT_EQ(MusicBrainzClient::server(), QStringLiteral("https://musicbrainz.org"));
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("https://mb.example.cz/"), QStringLiteral("https://mb.example.cz")},
        {QStringLiteral("http://10.0.0.5:5000//"), QStringLiteral("http://10.0.0.5:5000")},
        {QStringLiteral("  https://mirror.example.org/mb "),
         QStringLiteral("https://mirror.example.org/mb")},
        {QStringLiteral("mirror.example.org"), QStringLiteral("https://mirror.example.org")},
        // Only an empty value means the public server; a mistake names none.
        {QStringLiteral("ftp://mirror.example.org"), QString()},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("https://x.org/?a=b"), QString()},
        {QStringLiteral("htp:/mirror.example.org"), QString()},
        {QStringLiteral("http://user:secret@mirror.example.org"), QString()},
        {QStringLiteral("https://"), QString()},
        {QStringLiteral("http//mirror.example.org"), QString()},
        {QStringLiteral("https//mirror.example.org"), QString()},
        {QStringLiteral("http:mirror.example.org"), QString()},
        {QString(), QStringLiteral("https://musicbrainz.org")},
    };
    for (const auto &[value, server] : values) {
        s.writeString(QStringLiteral("MusicBrainzServer"), value);
        s.sync();
        EXPECT_EQ(MusicBrainzClient::server(), server) << value.toStdString();
    }
    // The key lies in the settings file's [General].
    s.writeString(QStringLiteral("MusicBrainzServer"), QStringLiteral("http://127.0.0.1:9"));
    s.sync();
    QFile file(s.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    EXPECT_TRUE(ini.contains("[General]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("MusicBrainzServer=")) << ini.toStdString();
}

} // namespace
} // namespace velmora::test
