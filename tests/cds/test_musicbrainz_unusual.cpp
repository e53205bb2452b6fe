// The lookup on its unusual paths, through the real new-title and edit
// screens: a mistyped server setting, an answer whose releases do not hold
// the disc, an earlier answer standing in for a server that cannot answer
// (and not for another server), Esc and the close box of the waiting
// window, and lengths read from the disc that are no typed ones.

#include "CdTables.h"
#include "MusicBrainzFixture.h"
#include "cds/CdTitleForm.h"
#include "cds/EditCdTitle.h"
#include "cds/NewCdTitle.h"
#include "cds/TrackModel.h"
#include "musicbrainz/LookupCache.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

class MusicBrainzUnusual : public NewTitleLookup
{
protected:
    QByteArray albumAnswer(const QString &title = QStringLiteral("Album"))
    {
        return discAnswer(
            discId,
            {release("r1", title, {"Kapela"}, "2004", "CZ",
                     {medium(1, {discId},
                             {{"Alfa", 240000, {}}, {"Beta", 247000, {}}, {"Gama", 31000, {}}},
                             {"Kapela"})})});
    }
    // An answer of this server stored the given number of hours ago.
    void storeEarlier(const QByteArray &answer, int hoursAgo)
    {
        const QString folder = musicbrainz::LookupCache::serverFolder(cache.path(), server.url());
        ASSERT_TRUE(musicbrainz::LookupCache(folder).store(discId, answer));
        QFile entry(folder + "/" + discId + ".json");
        ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
        ASSERT_TRUE(entry.setFileTime(QDateTime::currentDateTime().addSecs(-3600LL * hoursAgo),
                                      QFileDevice::FileModificationTime));
    }
    static void useServer(const QString &url)
    {
        SettingsStore s = SettingsStore::own();
        s.writeString(QStringLiteral("MusicBrainzServer"), url);
        s.sync();
    }
    QStringList warnings() const
    {
        return shownOf(MessageKind::Warning) + shownOf(MessageKind::Error);
    }
};

} // namespace

TEST_F(MusicBrainzUnusual, AMistypedServerSettingSendsNothingAndNamesTheSetting)
{
    const QString cue = image(kAlbum);
    serve(200, albumAnswer());
    open();
    for (const QString &value :
         {QStringLiteral("htp:/127.0.0.1"), QStringLiteral("http//127.0.0.1"),
          QStringLiteral("ftp://127.0.0.1"), QStringLiteral("http://user:secret@127.0.0.1")}) {
        SCOPED_TRACE(value.toStdString());
        useServer(value);
        user.shown.clear();
        readDisc(cue);
        EXPECT_EQ(grid(), kAsRead);
        const QStringList told = warnings();
        ASSERT_EQ(told.size(), 1) << user.texts().join('|').toStdString();
        EXPECT_TRUE(told[0].contains("MusicBrainzServer")) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(value)) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(SettingsStore::own().fileName())) << told[0].toStdString();
    }
    QTest::qWait(1200); // past the spacing: nothing was only waiting its turn
    EXPECT_TRUE(requests().isEmpty()) << requests().join(' ').toStdString();
    EXPECT_TRUE(fallback.requests().empty());
    // Nothing to wait for, so no waiting window either.
    EXPECT_TRUE(user.screens.filter("TCekani_MusicBrainz").isEmpty())
        << user.screens.join(' ').toStdString();
}

TEST_F(MusicBrainzUnusual, ReleasesWithoutThisDiscOnAnyMediumFillNothing)
{
    const QString cue = image(kAlbum);
    // A medium of as many tracks, but another disc: its names are not this one's.
    const QString other = publishedDiscId({frames(3, 0), frames(3, 0), frames(3, 0)});
    serve(200,
          discAnswer(discId,
                     {release("r9", "Jiné album", {"Jiní"}, "2001", "DE",
                              {medium(1, {other},
                                      {{"X", 180000, {}}, {"Y", 180000, {}}, {"Z", 180000, {}}},
                                      {"Jiní"})})}));
    open();
    readDisc(cue);
    EXPECT_EQ(grid(), kAsRead);
    EXPECT_TRUE(form().titleBox()->text().isEmpty());
    EXPECT_TRUE(user.screens.filter("TVyber_vydani").isEmpty());
    const QStringList notes = shownOf(MessageKind::Information);
    ASSERT_EQ(notes.size(), 1) << user.texts().join('|').toStdString();
    EXPECT_TRUE(notes[0].contains(discId)) << notes[0].toStdString();
}

TEST_F(MusicBrainzUnusual, AnEarlierAnswerStandsInForAServerThatCannotAnswerButNotForAnother)
{
    const QString cue = image(kAlbum);
    // Two days old: the server is asked first; it is busy.
    storeEarlier(albumAnswer("Z dřívějška"), 48);
    serve(503, "<html>Slow down</html>");
    open();
    readDisc(cue);
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(form().titleBox()->text(), "Z dřívějška");
    EXPECT_EQ(grid(),
              (QStringList{"1 Alfa 03:59 Kapela", "2 Beta 04:07 Kapela", "3 Gama 00:31 Kapela"}));
    const QStringList notes = shownOf(MessageKind::Information);
    ASSERT_EQ(notes.size(), 1) << user.texts().join('|').toStdString();
    EXPECT_TRUE(notes[0].contains("zpomal")) << notes[0].toStdString();
    EXPECT_TRUE(notes[0].contains("dřívějším")) << notes[0].toStdString();
    EXPECT_TRUE(warnings().isEmpty());

    // Looked up within the day, the server is not asked at all.
    screen.reset();
    storeEarlier(albumAnswer("Dnešní"), 1);
    user.shown.clear();
    open();
    readDisc(cue);
    EXPECT_EQ(requests().size(), 1);
    EXPECT_EQ(form().titleBox()->text(), "Dnešní");
    EXPECT_TRUE(user.shown.isEmpty()) << user.texts().join('|').toStdString();

    // Another server named: the first one's answers are not its answers.
    screen.reset();
    LocalHttpServer mirror;
    ASSERT_TRUE(mirror.listening());
    useServer(mirror.url());
    user.shown.clear();
    open();
    readDisc(cue);
    ASSERT_EQ(mirror.requests().size(), 1u);
    EXPECT_EQ(grid(), kAsRead);
    EXPECT_TRUE(form().titleBox()->text().isEmpty());
    const QStringList unknown = shownOf(MessageKind::Information);
    ASSERT_EQ(unknown.size(), 1) << user.texts().join('|').toStdString();
    EXPECT_TRUE(unknown[0].contains(discId));

    // Back on the first server, which now no longer knows the disc: its
    // earlier answer goes with that.
    screen.reset();
    useServer(server.url());
    storeEarlier(albumAnswer(), 48);
    serve(404, R"({"error": "Not Found"})");
    open();
    readDisc(cue);
    EXPECT_EQ(grid(), kAsRead);
    EXPECT_FALSE(QFile::exists(musicbrainz::LookupCache::serverFolder(cache.path(), server.url()) +
                               "/" + discId + ".json"));
}

TEST_F(MusicBrainzUnusual, EscAndTheCloseBoxOfTheWaitingWindowCancelTheLookup)
{
    const QString cue = image(kAlbum);
    serveNothing();
    open();
    using Close = std::function<void(QDialog &)>;
    const std::vector<std::pair<const char *, Close>> ways = {
        {"Esc", [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](QDialog &d) { d.close(); }},
    };
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        user.shown.clear();
        bool closed = false;
        user.onScreen["TCekani_MusicBrainz"] = [&, close = close](QDialog &d) {
            // The request is under way when the user gives up.
            const size_t before = server.requests().size();
            EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().size() > before; }, 3000));
            close(d);
            closed = !d.isVisible();
        };
        readDisc(cue);
        EXPECT_TRUE(closed);
        EXPECT_EQ(grid(), kAsRead);
        EXPECT_TRUE(user.shown.isEmpty()) << user.texts().join('|').toStdString();
    }
    // Each lookup asked once; nothing more follows the cancels.
    QTest::qWait(300);
    EXPECT_EQ(requests().size(), 2);
}

TEST_F(MusicBrainzUnusual, OtherMediaKeepTheLengthsAndArtistsAlreadyOnTheirDiscs)
{
    const QString cue = image(kAlbum);
    serve(200, doubleAlbum({{"D", 61000, {}}, {"E", 120000, {}}}));
    open();
    // CD 2 holds made-up names, but a length read before and a typed guest.
    emit form().discCountList()->activated(1);
    user.onScreen["TKolik_CDs"] = byHand(2);
    form().tabs()->setCurrentIndex(1);
    form().model()->setData(form().model()->index(0, TrackModel::Length), "01:02");
    form().allOneArtist()->click(); // a guest is typed with the title-wide artist off
    ASSERT_FALSE(form().allOneArtist()->isChecked());
    ASSERT_TRUE(form().model()->setData(form().model()->index(1, TrackModel::Artist), "Host"));
    form().tabs()->setCurrentIndex(0);
    user.answers << true;
    readDisc(cue);
    ASSERT_EQ(shownOf(MessageKind::Question).size(), 1) << user.texts().join('|').toStdString();
    form().tabs()->setCurrentIndex(1);
    EXPECT_EQ(grid(), (QStringList{"1 D 01:02 Kapela", "2 E 02:00 Host"}));
}

TEST_F(MusicBrainzUnusual, LengthsReadFromTheDiscBeforeAreNotTakenForTypedOnes)
{
    addTitle("00001", "Uložený titul");
    appendCdTracks({{"00001", "CD1", 1, "Stopa 1", 239, {}, {}},
                    {"00001", "CD1", 2, "Stopa 2", 247, {}, {}},
                    {"00001", "CD1", 3, "Stopa 3", 31, {}, {}}});
    const QString cue = image(kAlbum);
    serve(200, albumAnswer());
    window->tables().CD_Table1.open();
    TOpravit_CD_disk edit(window->session());
    edit.show();
    QApplication::processEvents();
    user.openFiles << cue;
    user.onScreen["TMechanika_MusicBrainz"] = pickImage();
    edit.lookUpButton()->click();
    // The database's rounded 4:00 is no reason to ask about the disc's 3:59.
    EXPECT_TRUE(shownOf(MessageKind::Question).isEmpty()) << user.texts().join('|').toStdString();
    EXPECT_EQ(gridOf(*edit.form()),
              (QStringList{"1 Alfa 03:59 Kapela", "2 Beta 04:07 Kapela", "3 Gama 00:31 Kapela"}));
    edit.findChild<QPushButton *>("BitBtn2")->click();
    EXPECT_EQ(dbfreadTracks("00001"),
              (QStringList{"CD1/1/Alfa/239", "CD1/2/Beta/247", "CD1/3/Gama/31"}));
}

TEST_F(MusicBrainzUnusual, AnImageThatHidesWhereItsMusicEndsInvitesNoAddingOfItsDiscId)
{
    // A cdrdao table of three audio tracks and a data track after them:
    // the format has no sessions, so the music's end is not known.
    const QString bin = env.dataDir() + "/enhanced.bin";
    {
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(frames(13, 12)) * 2352)); // sparse
    }
    const QString toc = env.dataDir() + "/enhanced.toc";
    {
        QFile f(toc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray file = "FILE \"" + bin.toUtf8() + "\" ";
        f.write("CD_ROM\n\nTRACK AUDIO\n" + file + "00:00:00 03:20:00\n\nTRACK AUDIO\n" + file +
                "03:20:00 04:00:00\n\nTRACK AUDIO\n" + file + "07:20:00 05:12:00\n\nTRACK MODE1\n" +
                file + "12:32:00 00:40:00\n");
    }
    // The ID the image gives: its data track taken as the music's end.
    discId = publishedDiscId({frames(3, 20), frames(4, 0), frames(5, 12)});
    serve(404, R"({"error": "Not Found"})");
    open();
    readDisc(toc);
    ASSERT_EQ(requests().size(), 1) << user.texts().join('|').toStdString();
    EXPECT_TRUE(requests()[0].contains(discId)) << requests()[0].toStdString();
    EXPECT_EQ(grid(), (QStringList{"1 Stopa 1 03:20 ", "2 Stopa 2 04:00 ", "3 Stopa 3 05:12 "}));
    const QStringList notes = shownOf(MessageKind::Information);
    ASSERT_EQ(notes.size(), 1) << user.texts().join('|').toStdString();
    EXPECT_TRUE(notes[0].contains(discId));
    EXPECT_TRUE(notes[0].contains("nepřidávejte")) << notes[0].toStdString();
    EXPECT_FALSE(notes[0].contains("Můžete ho tam přidat")) << notes[0].toStdString();

    // A cue sheet ending in data: with no second session marked it cannot
    // tell either; with one, its unknown disc may be added.
    for (const int session : {1, 2}) {
        SCOPED_TRACE(session);
        std::vector<ImageTrack> tracks;
        for (int f : kAlbum)
            tracks.push_back({f});
        tracks.push_back({frames(1, 0), false, QString(), session});
        const QString cue =
            writeCueImage(env.dataDir(), QStringLiteral("extra%1").arg(session), tracks);
        user.shown.clear();
        readDisc(cue);
        EXPECT_EQ(grid(), kAsRead);
        const QStringList note = shownOf(MessageKind::Information);
        ASSERT_EQ(note.size(), 1) << user.texts().join('|').toStdString();
        EXPECT_EQ(note[0].contains("nepřidávejte"), session == 1) << note[0].toStdString();
        EXPECT_EQ(note[0].contains("Můžete ho tam přidat"), session == 2) << note[0].toStdString();
    }
}

TEST_F(MusicBrainzUnusual, AMediumOfAnotherTrackCountFillsOnlyTheTracksTheDiscHas)
{
    const QString cue = image(kAlbum);
    auto answer = [this](const QStringList &titles) {
        std::vector<MbTrack> tracks;
        for (const QString &t : titles)
            tracks.push_back({t, 0, {}});
        return discAnswer(discId, {release("r1", "Album", {"Kapela"}, "2004", "CZ",
                                           {medium(1, {discId}, tracks, {"Kapela"})})});
    };
    // More tracks than the disc: the disc has no fourth one.
    serve(200, answer({"A", "B", "C", "D"}));
    open();
    readDisc(cue);
    EXPECT_EQ(grid(), (QStringList{"1 A 03:59 Kapela", "2 B 04:07 Kapela", "3 C 00:31 Kapela"}));

    // Fewer: the disc's last track stays as read.
    screen.reset();
    MusicBrainzClient::setCacheFolder(cache.path() + "/fewer");
    serve(200, answer({"A", "B"}));
    open();
    readDisc(cue);
    const QStringList rows = grid();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "1 A 03:59 Kapela");
    EXPECT_EQ(rows[1], "2 B 04:07 Kapela");
    EXPECT_TRUE(rows[2].startsWith("3 Stopa 3 00:31")) << rows[2].toStdString();
}

TEST_F(MusicBrainzUnusual, OnlyLettersThatWentIntoTheFormAreToldAsReplaced)
{
    addTitle("00001", "Album");
    appendCdTracks({{"00001", "CD1", 1, "Pro Sorena", 239, {}, {}},
                    {"00001", "CD1", 2, "Vlastní", 247, {}, {}},
                    {"00001", "CD1", 3, "Stopa 3", 31, {}, {}}});
    const QString cue = image(kAlbum);
    serve(200,
          discAnswer(discId,
                     {release("r1", "Album", {"Kapela"}, "2004", "CZ",
                              {medium(1, {discId},
                                      {{"Pro Sørena", 0, {}}, {"Beta ø", 0, {}}, {"Gama", 0, {}}},
                                      {"Kapela"})})}));
    window->tables().CD_Table1.open();
    TOpravit_CD_disk edit(window->session());
    edit.show();
    QApplication::processEvents();
    auto lookUp = [&](bool replaceTyped) {
        user.shown.clear();
        user.openFiles << cue;
        user.answers << replaceTyped;
        user.onScreen["TMechanika_MusicBrainz"] = pickImage();
        edit.lookUpButton()->click();
    };
    // Track 1 already reads as cp1250 holds it, track 2 the user keeps.
    lookUp(false);
    EXPECT_EQ(shownOf(MessageKind::Question).size(), 1) << user.texts().join('|').toStdString();
    EXPECT_TRUE(shownOf(MessageKind::Information).isEmpty())
        << user.texts().join('|').toStdString();
    EXPECT_EQ(gridOf(*edit.form())[1], "2 Vlastní 04:07 Kapela");
    EXPECT_EQ(gridOf(*edit.form())[2], "3 Gama 00:31 Kapela");

    // Replaced: the one text that lost a letter on its way in is told.
    lookUp(true);
    EXPECT_EQ(gridOf(*edit.form())[1], "2 Beta o 04:07 Kapela");
    const QStringList notes = shownOf(MessageKind::Information);
    ASSERT_EQ(notes.size(), 1) << user.texts().join('|').toStdString();
    EXPECT_TRUE(notes[0].contains("→ „Beta o“")) << notes[0].toStdString();
    EXPECT_FALSE(notes[0].contains("Sorena")) << notes[0].toStdString();
    edit.BitBtn3Click();
}

TEST_F(MusicBrainzUnusual, ADiscReadWithAnotherTrackCountIsNotFilledFromAnotherMedium)
{
    // CD 2 was read with three tracks; the release's second medium has two.
    const QString second = image({frames(2, 0), frames(2, 0), frames(2, 0)}, "second");
    const QString cue = image(kAlbum);
    serve(200, doubleAlbum({{"D", 0, {}}, {"E", 0, {}}}));
    open();
    emit form().discCountList()->activated(1);
    user.openFiles << second;
    user.onScreen["TKolik_CDs"] = readImage(false);
    form().tabs()->setCurrentIndex(1);
    ASSERT_EQ(form().work().trackCount("CD2"), 3);
    form().tabs()->setCurrentIndex(0);
    readDisc(cue);
    EXPECT_TRUE(shownOf(MessageKind::Question).isEmpty()) << user.texts().join('|').toStdString();
    EXPECT_EQ(grid(), (QStringList{"1 A 03:59 Kapela", "2 B 04:07 Kapela", "3 C 00:31 Kapela"}));
    form().tabs()->setCurrentIndex(1);
    EXPECT_EQ(grid(), (QStringList{"1 Stopa 1 02:00 Kapela", "2 Stopa 2 02:00 Kapela",
                                   "3 Stopa 3 02:00 Kapela"}));
}
