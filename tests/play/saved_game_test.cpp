/*
 * Plays, saves, closes and starts the whole game again on a real data folder, and checks which
 * state the next start goes on from. A state passes from the storage service into the preferences,
 * and from there into the file "preferences", which has a previous copy, a lock and a reserve of
 * room beside it. The tests step in at different points of that path: they change the live state
 * before a save, the stored text inside the preferences, or the files and the disk themselves.
 * Files are mostly tampered with after Restart, when the game is closed and no longer writes them.
 * Some tests leave the game out and drive PreferencesFile alone.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/text_label.h"
#include "engine/core/installation.h"
#include "engine/preferences/preferences.h"
#include "engine/preferences/preferences_file.h"
#include "engine/reflection/json.h"
#include "engine/scene/world.h"
#include "game_flow/startup/saved_game_loader.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/services/game_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/device_settings_provider.h"
#include "metagame/storage/game_state_storage.h"
#include "play/whole_game.h"
#include "services/hints/ui_hint_service.h"
#include "support/engine/read_only_folder.h"
#include "utility/storage/stored_preferences.h"

#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace korvath {
namespace {

using game_view::Resolve;

class SavedGameTest : public WholeGameTest {
public:
    // Looks the state up on each call, so it follows the game through a restart, where a reference
    // kept from before would not.
    static GameState& Saved() { return Resolve<IGameStateStorage>().Get(); }
    /// Starts the game and saves 1111 cash: the last good save of the full-disk tests.
    void StartWithAGoodSave() {
        LaunchToBattle();
        Saved().Inventory.Cash = Cash(1111);
        Resolve<IGameStateStorage>().Save();
        // Save alone hands the state to the preferences; Flush sees it through to the disk and
        // tells whether it got there.
        ASSERT_TRUE(Preferences::Current().Flush());
    }

    /// As far as the saved game being opened.
    void Open() {
        Launch();
        AwaitState("PreloadedState");
    }

    /// The texts of the hints on the screen, once a fight has been under way for a while.
    std::vector<std::string> HintsInBattle() {
        // The hints are gathered two seconds into the fight, so a notice has to outlast the
        // loading to be found here.
        ReachBattle();
        RunFor(2.0f);
        std::vector<std::string> texts;
        for (const Handle<UIHintMessage>& hint : World::Current().FindAll<UIHintMessage>()) {
            texts.push_back(hint->Text().Text());
        }
        return texts;
    }

    // A file that is missing or cannot be opened gives an empty string, not an error.
    std::string BytesOf(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    /// A game at level 7, with 1500 cash, a promotion shown and just one skill.
    void WriteOldSave(const std::string& version) {
        // The save is written by the present game and then dressed as an old one, so what is old
        // about it is the version and the members changed below.
        Open();
        GameState& state = Saved();
        state.ClientVersion = version;
        state.CampaignProgress.CurrentLevel = 7;
        state.Inventory.Cash = Cash(1500);
        // The quality is taken out of the state and put under a key of its own at the end, where
        // the migration has to look for it.
        state.QualityLevel.reset();
        state.PromoCharacters.ShowLog = {{3, state.CharacterSet.SelectedCharacter}};
        // Emptied for every version, since each start must fill the unlock sequence in again,
        // migration or not.
        state.CharacterUnlock = {};
        const SkillId skill = Resolve<ISkillService>()
                                  .GetRootSkills(state.CharacterSet.SelectedCharacter)
                                  .at(0)
                                  .Skill.Id();
        state.CharacterSet.Characters.at(0)->Skills = {std::make_shared<SkillState>(skill, 1)};
        Resolve<IGameStateStorage>().Save();
        // The value 2 is what has to come back as QualityLevel::High where the migration applies.
        EncryptedPreferences::SetInt("QualityLevel", 2);
    }
};

TEST_F(SavedGameTest, EachOlderVersionGetsTheMigrationsThatItLacks) {
    struct Case {
        std::string version;
        bool startsAnew;
        bool losesPromotions;
    };
    // The outcome does not simply grow with age: 1.5.0 starts anew, while the older 0.9.0 keeps
    // its level and cash and loses just the promotions. 2.4.0 needs neither step, and a version
    // that cannot be parsed, 1.x, keeps everything as well.
    for (const auto& [version, startsAnew, losesPromotions] : {Case{"0.9.0", false, true},
                                                               {"1.5.0", true, true},
                                                               {"2.0.0", false, true},
                                                               {"2.4.0", false, false},
                                                               {"1.x", false, false}}) {
        SCOPED_TRACE(version);
        WriteOldSave(version);
        // The second start must find the migration saved, and not repeat it.
        for (int start = 0; start < 2; ++start) {
            Open();
            // The installed version takes the old one's place in the save, which is how the second
            // start knows that nothing is left to do.
            EXPECT_EQ(Saved().ClientVersion, installation::Version());
            EXPECT_EQ(Saved().CampaignProgress.CurrentLevel, startsAnew ? 1 : 7);
            // Starting anew gives 4000 cash in place of the saved 1500, and a second start must
            // find the same 4000.
            EXPECT_EQ(Saved().Inventory.Cash.Amount(), startsAnew ? 4000 : 1500);
            // Until the player has read of the update.
            EXPECT_EQ(Saved().IsMajorVersionUpdate, startsAnew && start == 0);
            EXPECT_EQ(Saved().PromoCharacters.ShowLog.empty(), losesPromotions);
            EXPECT_EQ(Saved().QualityLevel == QualityLevel::High, losesPromotions);
            EXPECT_FALSE(Saved().CharacterUnlock.UnlockSequence.Id.empty());
            // And the game goes on from it, past the windows that tell of the update.
            ReachBattle();
        }
        // The next version must not find this one's save, nor its separate quality key.
        Preferences::Current().DeleteAll();
    }
}

TEST_F(SavedGameTest, AFreshStartPassesOverOffersAndHeroesThatNameNothing) {
    WriteOldSave("1.5.0");
    // Neither a nameless offer nor a nameless hero stops the game from starting anew.
    Saved().OfferSet.AcceptLog = {{OfferId("Withdrawn"), {.Count = 1}},
                                  {OfferId(""), {.Count = 1}},
                                  {OfferId("CashSmall"), {.Count = 1}}};
    // A state made by default has no hero's id in it.
    Saved().CharacterSet.Characters.push_back(std::make_shared<CharacterState>());
    Resolve<IGameStateStorage>().Save();
    Open();
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("Withdrawn")));
    EXPECT_EQ(Saved().ClientVersion, installation::Version());
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), 4000);
}

TEST_F(SavedGameTest, AFreshStartThatFailsHalfwayLeavesTheOldSaveAsItWas) {
    /// Carries the first offer over, as the game does, and then fails.
    struct FailingOffers final : IOfferService {
        // Everything is passed on to the real service. Buy goes through before it throws, so the
        // failure comes when the state has already been changed, the hardest point to go back
        // from.
        explicit FailingOffers(IOfferService& offers) : offers(offers) {}
        bool CanBuy(const OfferId& offerId) const override { return offers.CanBuy(offerId); }
        bool CanGive(const OfferId& offerId) const override { return offers.CanGive(offerId); }
        void Buy(const OfferId& offerId) override {
            offers.Buy(offerId);
            throw std::runtime_error("The disk is full");
        }
        std::vector<ContentItem> GetContent(const OfferId& offerId) const override {
            return offers.GetContent(offerId);
        }
        IOfferService& offers;
    };
    WriteOldSave("1.5.0");
    Saved().OfferSet.AcceptLog = {{OfferId("CashSmall"), {.Count = 1}}};
    Resolve<IGameStateStorage>().Save();
    // A frame passes here and again after the failed load, so that anything still waiting to be
    // stored is in place before the two texts are compared.
    Step();
    // The state is kept under a key made from the device id, and that key is itself stored in
    // another form, so it has to be translated to read the raw text.
    const std::string storedKey =
        EncryptedPreferences::StoredKey("GameState_" + Resolve<IDeviceIdProvider>().Get());
    const std::string stored = Preferences::Current().GetString(storedKey);

    FailingOffers offers(Resolve<IOfferService>());
    // A second loader with the running game's own services, apart from the offers.
    SavedGameLoader loader(Resolve<IGameService>(), Resolve<IDeviceSettingsProvider>(),
                           Resolve<IGameStateStorage>(), Resolve<ICharacterUnlockConfiguration>(),
                           Resolve<ISkillService>(), offers);
    EXPECT_THROW(loader.Load(), std::runtime_error);
    Step();
    EXPECT_EQ(Preferences::Current().GetString(storedKey), stored);
    // The state in memory must have been put back too, or the next save would store the
    // half-finished one.
    EXPECT_EQ(Saved().ClientVersion, "1.5.0");
    EXPECT_EQ(Saved().CampaignProgress.CurrentLevel, 7);

    // The next start finds the old save, and carries it over whole.
    Open();
    EXPECT_EQ(Saved().ClientVersion, installation::Version());
    EXPECT_EQ(Saved().CampaignProgress.CurrentLevel, 1);
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), 4000);
    ASSERT_EQ(Saved().OfferSet.AcceptLog.size(), 1u);
    EXPECT_EQ(Saved().OfferSet.AcceptLog.front().first, OfferId("CashSmall"));
    // A count of 2 would mean that the purchase made before the failure had been kept and then
    // made once more.
    EXPECT_EQ(Saved().OfferSet.AcceptLog.front().second.Count, 1);
}

TEST_F(SavedGameTest, ADamagedFileIsToldToThePlayerAndTheCopyBeforeItPlayed) {
    LaunchToBattle();
    const int cash = Saved().Inventory.Cash.Amount();
    // Another run before the damage, so that the copy before the damaged file holds this cash as
    // well.
    Launch();
    Restart();
    // Overwrites the last byte but one: the length stays the same, so the damage has to be noticed
    // from the contents.
    std::fstream(TemporaryFolder() / "preferences").seekp(-2, std::ios::end) << '#';

    Launch();
    EXPECT_THAT(HintsInBattle(), testing::Contains(testing::HasSubstr("save was damaged")));
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("damaged file was kept")));
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), cash);

    // Four seconds on, the notice is still there to be read, where it first stood, and no canvas
    // (the tutorial's, the battle screen's, a popup's) is drawn over it.
    Handle<UIHintMessage> notice;
    for (const Handle<UIHintMessage>& hint : World::Current().FindAll<UIHintMessage>()) {
        if (hint->Text().Text().find("save was damaged") != std::string::npos) {
            notice = hint;
        }
    }
    ASSERT_TRUE(notice);
    // Kept to be compared exactly later: the notice may not drift or be pushed aside by other
    // hints.
    const Vec3 shownAt = notice->Object().Position();
    RunFor(3.0f);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Object().Position(), shownAt);
    EXPECT_GT(notice->Text().color.a, 0.9f);
    const Handle<Canvas> board = notice->Object().GetInParent<Canvas>();
    ASSERT_TRUE(board);
    for (const Handle<Canvas>& canvas : World::Current().FindAll<Canvas>()) {
        if (canvas != board) {
            // Strictly lower, because with equal orders it would not be settled which canvas is
            // drawn on top.
            EXPECT_LT(canvas->sortingOrder, board->sortingOrder) << canvas->Object().Name();
        }
    }
    RunFor(3.0f);
    // The handle turns false once the hint is gone, so the notice does end by itself.
    EXPECT_FALSE(notice);
}

TEST_F(SavedGameTest, AFolderThatMayOnlyBeReadIsPlayedFromAndToldToThePlayer) {
    LaunchToBattle();
    const int cash = Saved().Inventory.Cash.Amount();
    Restart();
    // Read after the game has closed, when the file is in its final form.
    const std::string saved = BytesOf(TemporaryFolder() / "preferences");
    {
        // The folder is read-only for this block alone. The Restart at its end belongs inside, so
        // that the save made on closing is refused as well.
        const ReadOnlyFolder readOnly(TemporaryFolder());
        Launch();
        // Not a full disk: the player is told what is really in the way.
        EXPECT_THAT(HintsInBattle(),
                    testing::Contains(testing::AllOf(
                        testing::HasSubstr("cannot be saved"), testing::HasSubstr("read-only"),
                        testing::Not(testing::HasSubstr("disk full")))));
        EXPECT_EQ(Saved().Inventory.Cash.Amount(), cash);
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Permission denied")));
        Restart();
    }
    EXPECT_EQ(BytesOf(TemporaryFolder() / "preferences"), saved);
}

/// A disk of its own at `at`, small enough to be filled for real, for as long as it lives. Only
/// root may make one; elsewhere the test is skipped.
class SmallDisk {
public:
    // The two ways in which a disk can be full: no bytes left, or no room for one more file even
    // though bytes are free.
    enum class Room { Bytes, Files };

    SmallDisk(std::filesystem::path at, const std::string& options) : _at(std::move(at)) {
        std::filesystem::create_directories(_at);
        // Mounting is not even tried without root. Either failure leaves `_mounted` false, and
        // callers must ask IsMounted before they count on the size.
        _mounted = geteuid() == 0 && mount("tmpfs", _at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (_mounted) {
            // Detaching works even while a file on the disk is still open; the disk itself goes
            // once the last one is closed.
            umount2(_at.c_str(), MNT_DETACH);
        }
    }
    // A copy would unmount the same place a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return _mounted; }

    /// Takes all that is left of the room, as another program would; again after whatever the
    /// game gave up meanwhile.
    void Fill(Room room) {
        namespace fs = std::filesystem;
        fs::create_directories(_at / "filler");
        if (room == Room::Bytes) {
            // Opened for appending, so a later Fill adds to what the file already takes up instead
            // of giving it back first.
            std::ofstream big(_at / "filler" / "big", std::ios::binary | std::ios::app);
            const std::string block(4096, '\0');
            // Writes until the stream fails, which is the sign that no room is left.
            while (big.write(block.data(), block.size())) {
            }
        } else {
            // Empty files take up no bytes to speak of but use up the file count. A later Fill
            // opens the old names again and goes on to new ones until one cannot be made.
            for (int file = 0; std::ofstream(_at / "filler" / std::to_string(file)); ++file) {
            }
        }
    }
    void Empty() { std::filesystem::remove_all(_at / "filler"); }
    /// Gives back that many bytes of what `Fill` took.
    void Free(std::uintmax_t bytes) {
        // Needs an earlier Fill with Room::Bytes, and no more bytes than that file holds, since
        // the subtraction is unsigned.
        const std::filesystem::path big = _at / "filler" / "big";
        std::filesystem::resize_file(big, std::filesystem::file_size(big) - bytes);
    }

private:
    std::filesystem::path _at;
    bool _mounted = false;
};

struct FullDisk {
    std::string name;
    std::string options;
    SmallDisk::Room room;
};

// The first entry must stay the one that runs out of bytes: other tests take it with front() and
// fill it with Room::Bytes. The second has megabytes free but a limit of 24 inodes.
const std::vector<FullDisk> fullDisks{
    {"no room for another byte", "size=384k", SmallDisk::Room::Bytes},
    {"no room for another file", "size=8m,nr_inodes=24", SmallDisk::Room::Files},
};

TEST_F(SavedGameTest, WhatIsDoneOnADiskThatFillsUpIsKeptAtTheNextStart) {
    for (const FullDisk& full : fullDisks) {
        SCOPED_TRACE(full.name);
        // The folder is cleared before the disk is mounted over it, so nothing is left underneath
        // from the round before.
        std::filesystem::remove_all(TemporaryFolder());
        SmallDisk disk(TemporaryFolder(), full.options);
        if (!disk.IsMounted()) {
            GTEST_SKIP() << "making a small disk takes the right to mount one";
        }
        // An ASSERT inside a helper ends just the helper; this wrapper makes the test stop too.
        ASSERT_NO_FATAL_FAILURE(StartWithAGoodSave());

        // Something else takes the rest of the disk; the player wins a little, and a little more
        // right before closing the game.
        disk.Fill(full.room);
        Saved().Inventory.Cash = Cash(2222);
        Resolve<IGameStateStorage>().Save();
        // No hint may speak of saving, since the room held in reserve is enough to take the
        // change.
        EXPECT_THAT(HintsInBattle(), testing::Not(testing::Contains(testing::HasSubstr("saved"))));
        Saved().Inventory.Cash = Cash(3333);
        Resolve<IGameStateStorage>().Save();
        Restart();

        // Both starts play on from the last change, on the disk that is still full.
        for (const int cash : {3333, 4444}) {
            Open();
            EXPECT_EQ(Saved().Inventory.Cash.Amount(), cash);
            EXPECT_EQ(Preferences::Current().RecoveryNotice(), "");
            Saved().Inventory.Cash = Cash(4444);
            Resolve<IGameStateStorage>().Save();
            Restart();
        }
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("The disk is full")));
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

TEST_F(SavedGameTest, AFullDiskWithNoRoomKeptIsToldKeepsTheLastSaveAndSavesOnceThereIsRoom) {
    namespace fs = std::filesystem;
    SmallDisk disk(TemporaryFolder(), fullDisks.front().options);
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "making a small disk takes the right to mount one";
    }
    ASSERT_NO_FATAL_FAILURE(StartWithAGoodSave());
    // The disk was filled before the game could keep room on it, or past that room.
    ASSERT_TRUE(fs::remove(TemporaryFolder() / "preferences.reserve"));
    disk.Fill(SmallDisk::Room::Bytes);
    // The reports give up their room to the save first.
    RunFor(1.0f);
    // Filled a second time, as the reports have just given up room that the save could otherwise
    // use.
    disk.Fill(SmallDisk::Room::Bytes);

    Saved().Inventory.Cash = Cash(2222);
    Resolve<IGameStateStorage>().Save();
    Step();
    // The failure is reported to the caller as well as to the player.
    EXPECT_FALSE(Preferences::Current().Flush());
    EXPECT_THAT(HintsInBattle(),
                testing::Contains(testing::AllOf(testing::HasSubstr("cannot be saved"),
                                                 testing::HasSubstr("the disk is full"))));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("No space left on device")));
    // Closed now, the game starts again from the last save, whole.
    Restart();
    Open();
    // Not 2222: the change that never reached the disk is lost, but the save before it is
    // untouched.
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), 1111);
    EXPECT_EQ(Preferences::Current().RecoveryNotice(), "");

    // Whatever room the start found is taken too.
    fs::remove(TemporaryFolder() / "preferences.reserve");
    disk.Fill(SmallDisk::Room::Bytes);
    Saved().Inventory.Cash = Cash(3333);
    Resolve<IGameStateStorage>().Save();
    Step();
    EXPECT_FALSE(Preferences::Current().Flush());
    TakeErrors();
    // Once there is room, what waits is saved without another change, and long before a quit.
    disk.Empty();
    // The file is decoded and compared with the whole table in memory, so a write that was only
    // partly through does not count.
    const auto onDisk = [&] {
        return DecodePreferences(BytesOf(TemporaryFolder() / "preferences")) ==
               Preferences::Current().Table();
    };
    bool saved = false;
    // Frames alone are not enough, because the writer waits in real time: 40 rounds of 50 ms give
    // it about two seconds.
    for (int tick = 0; tick < 40 && !saved; ++tick) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        saved = onDisk();
    }
    EXPECT_TRUE(saved);
    Restart();
    Open();
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), 3333);
    Restart();
}

TEST_F(SavedGameTest, ADiskWithLessRoomLeftThanTheSaveKeepsHoldsBackWhatThereIs) {
    namespace fs = std::filesystem;
    SmallDisk disk(TemporaryFolder() / "disk", fullDisks.front().options);
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "making a small disk takes the right to mount one";
    }
    const fs::path folder = TemporaryFolder() / "disk" / "data";
    // The file is used directly here, without the game, so the room on the disk changes through
    // these calls alone.
    PreferencesFile file(folder);
    file.Write({{"cash", 0}});
    file.Write({{"cash", 1}});
    // The disk was nearly full before the game could keep its room there.
    ASSERT_TRUE(fs::remove(folder / "preferences.reserve"));
    disk.Fill(SmallDisk::Room::Bytes);
    // Leaves 20 times 1024, or 20480 bytes free, less than a full reserve takes.
    disk.Free(20 << 10);
    file.Write({{"cash", 2}});
    // A smaller reserve is better than none: some of the free room must have been taken for it.
    EXPECT_GT(fs::file_size(folder / "preferences.reserve"), 0u);

    disk.Fill(SmallDisk::Room::Bytes);
    // Nothing is free any more, so this write can succeed only with the room held back just
    // before.
    EXPECT_NO_THROW(file.Write({{"cash", 3}}));
}

TEST_F(SavedGameTest, AKillWhileSavingOnAFullDiskLeavesTheOldSaveOrTheNewAndSavingGoesOn) {
    namespace fs = std::filesystem;
    using WriteStep = PreferencesFile::WriteStep;
    const fs::path folder = TemporaryFolder() / "disk" / "data";
    const PreferenceTable oldState{{"cash", 1}};
    const PreferenceTable newState{{"cash", 2}};
    for (const FullDisk& full : fullDisks) {
        // Killed at each step of the write in turn, until it is through.
        for (int killedAt = 0;; ++killedAt) {
            SCOPED_TRACE(testing::Message() << full.name << ", killed at step " << killedAt);
            // Keeps the loop from running on if the child never gets through its write.
            ASSERT_LT(killedAt, 20);
            SmallDisk disk(TemporaryFolder() / "disk", full.options);
            if (!disk.IsMounted()) {
                GTEST_SKIP() << "making a small disk takes the right to mount one";
            }
            // The child tells through this pipe at which step it was killed; nothing else of its
            // memory reaches the parent.
            int told[2];
            ASSERT_EQ(pipe(told), 0);
            const pid_t child = fork();
            // The child must end by the signal or by _exit. Returning would run the rest of the
            // tests a second time, and the destructor of `disk` would unmount it under the parent.
            if (child == 0) {
                // Both copies are there, as after any two saves.
                PreferencesFile file(folder);
                file.Write({{"cash", 0}});
                file.Write(oldState);
                disk.Fill(full.room);
                int reached = 0;
                // Set after the first two writes, so the steps counted are those of the write on
                // the full disk alone.
                file.beforeStep = [&](WriteStep step) {
                    if (reached++ == killedAt) {
                        // The step is sent before the kill and by a plain system call, so no
                        // buffer can lose it with the process.
                        const auto kind = static_cast<char>(step);
                        static_cast<void>(write(told[1], &kind, 1));
                        raise(SIGKILL);
                    }
                };
                file.Write(newState);
                _exit(0);
            }
            // The parent's own writing end has to be closed, or the read below would wait forever
            // when the child sends nothing.
            close(told[1]);
            int status = 0;
            waitpid(child, &status, 0);
            char step = -1;
            // One byte means that the child was killed; the end of the pipe, where read gives 0,
            // means that it finished.
            const bool killed = read(told[0], &step, 1) == 1;
            close(told[0]);
            {
                // In a block of its own so that the folder is let go before it is opened again
                // below; two at once would be refused.
                PreferencesFile file(folder);
                const PreferencesFile::Loaded loaded = file.Load();
                // By the time the folder is synced the new file already stands under its name, so
                // a kill there leaves the new state. A kill at an earlier step leaves the old one.
                EXPECT_EQ(loaded.table, !killed || step == static_cast<char>(WriteStep::SyncFolder)
                                            ? newState
                                            : oldState);
                EXPECT_EQ(loaded.notice, "");
                // The disk is still full, and the next start saves all the same.
                EXPECT_NO_THROW(file.Write({{"cash", 3}}));
            }
            EXPECT_EQ(PreferencesFile(folder).Load().table, (PreferenceTable{{"cash", 3}}));
            if (!killed) {
                // No byte in the pipe could also mean that the child failed by itself, so its exit
                // status has to confirm that the write went through.
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                break;
            }
        }
    }
}

TEST_F(SavedGameTest, AStateThatCannotBeReadIsSetAsideAndTheCopyBeforeItPlayed) {
    namespace fs = std::filesystem;
    using Forgery = std::function<std::string(Json)>;
    // Makes a forgery that ignores the real state and puts a fixed text in its place.
    const auto text = [](std::string forged) { return [forged](const Json&) { return forged; }; };
    const std::vector<std::pair<std::string, Forgery>> forgeries{
        {"a member of the wrong type",
         [](Json state) {
             state.Find("CampaignProgress")->Set("CurrentLevel", "seven");
             return state.Dump();
         }},
        {"a level beyond the largest number",
         [](Json state) {
             // Added up in 64 bits, since one more than the largest int would overflow as an int.
             state.Find("CampaignProgress")
                 ->Set("CurrentLevel", std::int64_t{std::numeric_limits<int>::max()} + 1);
             return state.Dump();
         }},
        {"cash beyond any amount",
         [](Json state) {
             state.Find("Inventory")->Find("Cash")->Set("Amount", 1e20);
             return state.Dump();
         }},
        {"a kind of content that does not exist",
         [](Json state) {
             state.Find("CampaignProgress")
                 ->Find("LastCompletedLevelLoot")
                 ->Add(Json::Object({{"$type", "Treasure"}}));
             return state.Dump();
         }},
        {"null", text("null")},
        {"text that is not JSON", text("{\"Inventory\": [")},
        {"a document of another kind", text(R"({"level":99})")},
        {"an empty document", text("{}")},
        {"nothing at all", text("")},
    };
    for (const auto& [forgery, forge] : forgeries) {
        SCOPED_TRACE(forgery);
        Open();
        // This amount marks the good save. It is saved and the game closed before the forging, so
        // the copy that the game falls back to holds it.
        Saved().Inventory.Cash = Cash(1234);
        Resolve<IGameStateStorage>().Save();
        Restart();
        Open();
        const std::string key = "GameState_" + Resolve<IDeviceIdProvider>().Get();
        // Stored through the usual encrypted way, so the file around it is sound and just the
        // state inside cannot be read. This is another path than a file with damaged bytes.
        EncryptedPreferences::SetString(key,
                                        forge(Json::Parse(EncryptedPreferences::GetString(key))));
        Restart();

        // Found unreadable, it is set aside, and nothing that was not read is ever written.
        for (int start = 0; start < 2; ++start) {
            Open();
            EXPECT_EQ(Saved().Inventory.Cash.Amount(), 1234);
            // The first start reports the damage. By the second a good save is in place again, and
            // the notice must not come back.
            EXPECT_EQ(Preferences::Current().RecoveryNotice().find("damaged") != std::string::npos,
                      start == 0);
            // The way to the hint on the screen is walked for one forgery; the others are checked
            // by the notice alone.
            if (start == 0 && forgery == forgeries.front().first) {
                EXPECT_THAT(HintsInBattle(),
                            testing::Contains(testing::HasSubstr("save was damaged")));
            }
            Restart();
            EXPECT_TRUE(fs::exists(TemporaryFolder() / "preferences.damaged-1"));
            // A second set-aside copy would mean that the start after the recovery had found its
            // save unreadable again.
            EXPECT_FALSE(fs::exists(TemporaryFolder() / "preferences.damaged-2"));
        }
        TakeErrors();
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("could not be read")));
        fs::remove_all(TemporaryFolder());
    }
}

TEST_F(SavedGameTest, AForgedValueIsRefusedAloneAndTheRestPlaysOn) {
    namespace fs = std::filesystem;
    struct Case {
        std::string name;
        std::function<void(GameState&)> forge;
        std::function<void(const GameState&)> check;
    };
    // Whatever hero the game falls back to, he must be in the list of owned heroes, and the list
    // may not be empty even if the forged one was.
    const auto owned = [](const GameState& state) {
        const CharacterSetState& heroes = state.CharacterSet;
        ASSERT_FALSE(heroes.Characters.empty());
        EXPECT_TRUE(std::ranges::any_of(heroes.Characters, [&](const auto& hero) {
            return hero->Id == heroes.SelectedCharacter;
        }));
    };
    // Wraps a function that names a hero, given the state, into a forgery that selects him.
    const auto selecting = [](std::function<std::string(const GameState&)> hero) {
        return [hero](GameState& state) {
            state.CharacterSet.SelectedCharacter = CharacterId(hero(state));
        };
    };
    const auto atLevel = [](int level) {
        return [level](GameState& state) { state.CampaignProgress.CurrentLevel = level; };
    };
    const auto atTheFirstLevel = [](const GameState& state) {
        EXPECT_EQ(state.CampaignProgress.CurrentLevel, 1);
    };
    const std::vector<Case> cases{
        {"a hero the player does not own", selecting([](const GameState& state) {
             // Takes the first configured hero other than the selected one; the forged save owns
             // no such hero yet.
             for (const CharacterId& hero : Resolve<ICharacterConfiguration>().GetAllCharacters()) {
                 if (hero != state.CharacterSet.SelectedCharacter) {
                     return hero.ToString();
                 }
             }
             return std::string();
         }),
         owned},
        {"a hero's id in other letters", selecting([](const GameState& state) {
             std::string id = state.CharacterSet.SelectedCharacter.ToString();
             // Ids are compared letter by letter, so the same name in capitals is a hero nobody
             // owns.
             std::ranges::transform(id, id.begin(), [](char c) { return std::toupper(c); });
             return id;
         }),
         owned},
        {"a hero that does not exist", selecting([](const GameState&) { return "Nobody"; }), owned},
        {"no hero at all", [](GameState& state) { state.CharacterSet.Characters.clear(); }, owned},
        {"a skill that does not exist",
         [](GameState& state) {
             state.CharacterSet.Characters.at(0)->Skills.push_back(
                 std::make_shared<SkillState>(SkillId("NoSuchSkill"), 1));
         },
         [](const GameState& state) {
             for (const auto& skill : state.CharacterSet.Characters.at(0)->Skills) {
                 EXPECT_NE(skill->Id, SkillId("NoSuchSkill"));
             }
         }},
        {"an offer that does not exist",
         [](GameState& state) {
             state.OfferSet.AcceptLog.push_back({OfferId("Withdrawn"), {.Count = 1}});
         },
         [](const GameState& state) { EXPECT_TRUE(state.OfferSet.AcceptLog.empty()); }},
        {"a level before the first", atLevel(-5), atTheFirstLevel},
        {"the largest level there can be", atLevel(std::numeric_limits<int>::max()),
         atTheFirstLevel},
        // Each of these stopped every start on the loading screen.
        {"a graphics quality that does not exist",
         [](GameState& state) { state.QualityLevel = static_cast<QualityLevel>(7); },
         [](const GameState& state) {
             // The value would fit the type but stands for no quality, so the test asks just that
             // it is gone, not what took its place.
             EXPECT_NE(state.QualityLevel, static_cast<QualityLevel>(7));
         }},
        {"a skill below its first level",
         [](GameState& state) {
             const SkillId skill = Resolve<ISkillService>()
                                       .GetRootSkills(state.CharacterSet.SelectedCharacter)
                                       .at(0)
                                       .Skill.Id();
             // A skill below its first level is dropped altogether, while a hero below his, in the
             // next case, is raised to level 1.
             state.CharacterSet.Characters.at(0)->Skills = {
                 std::make_shared<SkillState>(skill, -3)};
         },
         [](const GameState& state) {
             EXPECT_TRUE(state.CharacterSet.Characters.at(0)->Skills.empty());
         }},
        {"a hero below his first level",
         [](GameState& state) { state.CharacterSet.Characters.at(0)->Level.SetValue(-2); },
         [](const GameState& state) {
             EXPECT_EQ(state.CharacterSet.Characters.at(0)->Level.Value(), 1);
         }},
        {"fewer tokens than none",
         [](GameState& state) { state.Inventory.HeroTokens = HeroToken(-5); },
         [](const GameState& state) { EXPECT_EQ(state.Inventory.HeroTokens.Amount(), 0); }},
        {"a timer that runs backwards",
         [](GameState& state) { state.DailyRewards.Timer.Duration = TimeSpan::FromHours(-1); },
         [](const GameState& state) { EXPECT_GE(state.DailyRewards.Timer.Duration, TimeSpan()); }},
    };
    for (const auto& [name, forge, check] : cases) {
        SCOPED_TRACE(name);
        Open();
        // The mark of the forged save itself: finding it afterwards shows that the save was kept
        // and that the game did not start anew.
        Saved().Inventory.Cash = Cash(1234);
        forge(Saved());
        Resolve<IGameStateStorage>().Save();
        Restart();

        Launch();
        // Played on into the fight, as a bad value may pass the loading and stop the game later.
        ReachBattle();
        check(Saved());
        EXPECT_EQ(Saved().Inventory.Cash.Amount(), 1234);
        // One refused value is not damage: the player gets no notice, and the refusal is left to
        // the warnings.
        EXPECT_EQ(Preferences::Current().RecoveryNotice(), "");
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("was refused")));
        Restart();
        fs::remove_all(TemporaryFolder());
    }
}

TEST_F(SavedGameTest, ACopyThatLostItsSaveToAnotherNeverWritesOverItAndSaysToStartAgain) {
    namespace fs = std::filesystem;
    LaunchToBattle();
    ASSERT_TRUE(Preferences::Current().Flush());
    // With its lock removed, no other copy gets in, however soon it starts.
    fs::remove(TemporaryFolder() / "preferences.lock");
    // The running game must notice the missing lock file and still keep others out.
    EXPECT_THROW(PreferencesFile{TemporaryFolder()}, DataFolderInUseError);

    // With its folder removed, another copy gets in before this one has looked again, and plays
    // on to more cash.
    std::unique_ptr<PreferencesFile> other;
    // A race on purpose. The running game may take the folder back between the removal and the
    // attempt, which then throws, so it is tried up to 50 times.
    for (int attempt = 0; attempt < 50 && !other; ++attempt) {
        // The game may be writing into the folder while it is removed; an error from that is
        // dropped, and the next attempt tries again.
        std::error_code ignored;
        fs::remove_all(TemporaryFolder(), ignored);
        try {
            other = std::make_unique<PreferencesFile>(TemporaryFolder());
        } catch (const DataFolderInUseError&) {
        }
    }
    ASSERT_TRUE(other);
    Saved().Inventory.Cash = Cash(3333);
    Resolve<IGameStateStorage>().Save();
    // The table in memory already has the 3333 in it, so the other copy's save is a whole game and
    // not a lone value.
    other->Write(Preferences::Current().Table());
    const std::string othersSave = BytesOf(TemporaryFolder() / "preferences");

    // This copy plays on too, and the other ends.
    Saved().Inventory.Cash = Cash(2468);
    Resolve<IGameStateStorage>().Save();
    EXPECT_FALSE(Preferences::Current().Flush());
    // The folder is free from here on, and even so this copy may not take it back, since its state
    // is no longer the one on the disk.
    other.reset();

    // It never writes over what the other saved, and tells its player to start again. The
    // writer's pauses are in real time.
    std::set<std::string> told;
    // 300 frames of 10 ms are about three seconds of real time. The texts are gathered on the way,
    // since a hint may be gone again before the end.
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const Handle<UIHintMessage>& hint : World::Current().FindAll<UIHintMessage>()) {
            told.insert(hint->Text().Text());
        }
    }
    EXPECT_THAT(told, testing::Contains(testing::HasSubstr("Another copy of the game")));
    EXPECT_THAT(told, testing::Contains(testing::HasSubstr("restart the game")));
    EXPECT_EQ(BytesOf(TemporaryFolder() / "preferences"), othersSave);
    TakeWarnings();
    Launch();
    ReachBattle();
    // The 2468 of the copy that lost its place must not turn up; the start goes on from what the
    // other one wrote.
    EXPECT_EQ(Saved().Inventory.Cash.Amount(), 3333);
}

/// Every file under `folder`, with what it holds, and every folder.
std::map<std::filesystem::path, std::string> ContentsOf(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<fs::path, std::string> contents;
    // Links to folders are listed but not entered, which is how this iterator works unless told
    // otherwise.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        // Paths are kept relative to `folder`, and the map compares names and bytes together, so a
        // file added, removed or changed makes two results differ.
        contents[fs::relative(entry.path(), folder)] =
            entry.is_directory() ? "a folder"
                                 : std::string(std::istreambuf_iterator<char>(file), {});
    }
    return contents;
}

TEST_F(SavedGameTest, NothingIsWrittenThroughALinkInTheDataFolderAndNothingInTheWayStopsTheGame) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the X's in the string itself with a name not yet taken, so the pattern has
    // to be a string that can be written to.
    std::string pattern = fs::temp_directory_path() / "korvath-elsewhere-XXXXXX";
    const fs::path elsewhere = mkdtemp(pattern.data());
    struct Case {
        std::string name;
        bool folder = false; ///< A folder in its place rather than a link.
    };
    const std::vector<Case> cases{
        {"reports"},
        {"reports/app_analytics.jsonl"},
        {"reports/app_analytics.old.jsonl"},
        {"reports/app_platform.jsonl"},
        {"reports/attribution.jsonl"},
        {"reports/errors.jsonl"},
        {"preferences"},
        {"preferences.previous"},
        {"preferences.new"},
        {"preferences.lock"},
        {"preferences.lock", true},
    };
    for (const Case& in : cases) {
        SCOPED_TRACE(in.folder ? "a folder as " + in.name : "a link as " + in.name);
        const fs::path data = TemporaryFolder();
        fs::remove_all(data);
        // The outside folder is built afresh as well, so that one case cannot hide what another
        // did to it.
        fs::remove_all(elsewhere);
        // A full report and the one before it, and a file as large, all someone else's.
        fs::create_directories(elsewhere / "reports");
        fs::create_directories(data / "reports");
        // 600 times 1024 bytes, or 614400, large enough to count as a full report, so that moving
        // it aside or starting it over would be tempting.
        const std::string full(600 * 1024, 'x');
        std::ofstream(elsewhere / "reports" / "app_analytics.jsonl") << full;
        std::ofstream(elsewhere / "reports" / "app_analytics.old.jsonl") << "older";
        std::ofstream(elsewhere / "file") << full;
        // There are three kinds of obstacle: a real folder with a file in it, the reports folder
        // itself as a link, and a link in the place of one file.
        if (in.folder) {
            fs::create_directory(data / in.name);
            std::ofstream(data / in.name / "inside") << "kept";
        } else if (in.name == "reports") {
            // The folder made above must give way first, as a link cannot be made where something
            // stands.
            fs::remove(data / "reports");
            fs::create_directory_symlink(elsewhere / "reports", data / "reports");
        } else {
            fs::create_symlink(elsewhere / "file", data / in.name);
        }
        // Taken before the start, so that what the game writes while loading is covered too.
        const auto before = ContentsOf(elsewhere);

        LaunchToBattle();
        RunFor(1.0f);
        Saved().Inventory.Cash = Cash(4321);
        Resolve<IGameStateStorage>().Save();
        Restart();
        TakeWarnings();

        EXPECT_EQ(ContentsOf(elsewhere), before);
        // symlink_status looks at the entry itself. A plain status would follow a link and call it
        // a regular file because of its target.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "preferences")));
        // Reports must still be written, in a place of the game's own, and not just be given up
        // because something was in the way.
        EXPECT_GT(fs::file_size(data / "reports" / "app_analytics.jsonl"), 0u);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
            if (entry.is_symlink()) {
                // Only as a damaged copy, set aside and never opened.
                EXPECT_THAT(entry.path().filename().string(),
                            testing::StartsWith("preferences.damaged-"));
            }
        }
        if (in.folder) {
            // What stood in the way is set aside with its contents and not deleted.
            EXPECT_EQ(BytesOf(data / "preferences.damaged-1" / "inside"), "kept");
        }
        Launch();
        ReachBattle();
        // The save made with the obstacle in place has to be the one that the next start reads.
        EXPECT_EQ(Saved().Inventory.Cash.Amount(), 4321);
        Restart();
    }
    fs::remove_all(elsewhere);
}

} // namespace
} // namespace korvath
