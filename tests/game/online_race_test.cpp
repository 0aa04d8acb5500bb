// Live races: the names' wire form, the win milestones, the opponent panel's
// result, and the race controller against a real room service on loopback, with
// a plain room client standing in for the other device.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/picture.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "game/online/message_find_opponent.h"
#include "game/online/message_room.h"
#include "game/online/network_magnager.h"
#include "game/online/run_effect_view_enemy.h"
#include "game/online/send_view_enemy_new.h"
#include "game/online/win_milestones.h"
#include "game/state/modules.h"
#include "text_fixtures.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_service.h"

namespace {

using rw::Modules;
using rw::NetworkMagnager;
using rw::RaceHandshake;
using rw::RoomValues;
using rw::RpcTarget;

// The room service on a thread of the test, on a free loopback port.
class RoomServer {
public:
    // Port 0 lets the system pick a free port, so parallel test runs do not collide. The real
    // number is read back through port() once the service exists. The thread starts last because
    // its function uses service_.
    RoomServer() {
        rwserver::RoomOptions options;
        options.host = "127.0.0.1";
        options.port = 0;
        options.drain = std::chrono::milliseconds(100);
        service_ = std::make_unique<rwserver::RoomService>(options, directory_);
        thread_ = std::thread([this] { service_->Run(); });
    }
    // Stop makes Run return, and the join waits for that. Without the join the std::thread would
    // still be joinable when destroyed, which ends the program, and Run could go on using a
    // service that is being torn down.
    ~RoomServer() {
        service_->Stop();
        thread_.join();
    }
    unsigned short port() const { return service_->port(); }

private:
    // Declared before service_, which is built on it, so it is constructed first and destroyed
    // last.
    rwserver::LocalRoomDirectory directory_;
    std::unique_ptr<rwserver::RoomService> service_;
    std::thread thread_;
};

// One remote call as the other device received it, kept in order of arrival so that tests can
// count calls by method and look at the last one's arguments.
struct Call {
    int sender;
    std::string method;
    RoomValues args;
};

// The other device: a plain room client that keeps what it is told.
struct OtherDevice : rw::RoomListener {
    // Registers its own address with the client, so an OtherDevice has to stay where it was built
    // and must not be copied or moved.
    OtherDevice() { client.AddListener(this); }
    rw::RoomClient client;
    std::vector<std::string> events;
    std::vector<Call> calls;
    std::vector<RoomValues> streams;
    // Compares the whole text, so a caller passes the prefix as well, as in "copy: PreSyncServer".
    bool Saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    void OnPlayerLeft(const rw::RoomPlayer& p) override { events.push_back("player left: " + p.name); }
    void OnCopyCreated(const rw::NetworkCopy& c) override { events.push_back("copy: " + c.templateName); }
    // Calls are stored and never acted on. This device therefore ignores a kick or a start, and
    // anything that happens to it afterwards was done by the room and not by its own obedience.
    void OnRpc(int sender, int, const std::string& method, const RoomValues& args) override {
        calls.push_back({sender, method, args});
    }
    void OnStream(const rw::NetworkCopy&, const RoomValues& values) override { streams.push_back(values); }
};

TEST(RaceNames, JoinAndSplitKeepEveryPiece) {
    struct Case {
        std::vector<std::string> names;
        std::string joined;
    };
    // Empty names are pieces too: ";Bob;" splits into three, with an empty one at each end.
    // Dropping them would shift the names behind them.
    const Case cases[] = {
        {{"Ann"}, "Ann"},
        {{"Ann", "Bob"}, "Ann;Bob"},
        {{"", "Bob", ""}, ";Bob;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkMagnager::ImportDataArray(c.names, ";"), c.joined);
        EXPECT_EQ(NetworkMagnager::ExportDataArray(c.joined, ";"), c.names) << c.joined;
    }
    // A name holding the separator arrives as two names on the joining side.
    EXPECT_EQ(NetworkMagnager::ExportDataArray(NetworkMagnager::ImportDataArray({"Ann", "B;ob"}, ";"), ";"),
              (std::vector<std::string>{"Ann", "B", "ob"}));
    // An empty text splits into one empty name, not into an empty list, so a caller cannot take
    // the list's size as proof that somebody is there.
    EXPECT_EQ(NetworkMagnager::ExportDataArray("", ";"), std::vector<std::string>{""});
}

TEST(WinMilestones, PayEachMilestoneOnceWithWhatWasSkipped) {
    struct Case {
        int totalWin, bonusWin;
        int coins, after, title;
    };
    // The milestones at 3, 10 and 30 wins pay 1000, 5000 and 10000, and bonusWin says how many are
    // already collected. With 10 wins and none collected both are due, 1000 + 5000 = 6000, and the
    // title names the highest, 10. With one collected 5000 remains. The title is 0 when nothing is
    // paid, and above 100 wins nothing is paid even if nothing was collected.
    const Case cases[] = {
        {1, 0, 0, 0, 0},        {2, 0, 0, 0, 0},        {3, 0, 1000, 1, 3},    {3, 1, 0, 1, 0},
        {9, 0, 1000, 1, 3},     {10, 1, 5000, 2, 10},   {10, 0, 6000, 2, 10},  {29, 2, 0, 2, 0},
        {30, 2, 10000, 3, 30},  {30, 1, 15000, 3, 30},  {30, 0, 16000, 3, 30}, {100, 3, 0, 3, 0},
        {100, 0, 16000, 3, 30}, {101, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const rw::WinMilestone m = rw::WinMilestoneFor(c.totalWin, c.bonusWin);
        SCOPED_TRACE(testing::Message() << "t=" << c.totalWin << " b=" << c.bonusWin);
        EXPECT_EQ(m.bonusCoins, c.coins);
        EXPECT_EQ(m.bonusWin, c.after);
        EXPECT_EQ(m.titleWins, c.title);
    }
    // Every milestone collected in turn: 1000, 6000 and 16000 coins in all at 3, 10 and 30 wins.
    int bonus = 0, coins = 0;
    for (int t = 1; t <= 30; ++t) {
        const rw::WinMilestone m = rw::WinMilestoneFor(t, bonus);
        coins += m.bonusCoins;
        // The new count goes into the next call, which is what stops a second payment: left at 0,
        // the ninth win would pay 1000 again, as the table's row for 9 and 0 shows.
        bonus = m.bonusWin;
        if (t == 3) {
            EXPECT_EQ(coins, 1000);
        }
        if (t == 10) {
            EXPECT_EQ(coins, 6000);
        }
    }
    EXPECT_EQ(coins, 16000);
}

// Tests the result panel alone, without a network or room. StartView is called directly with true
// for a win and false for a loss, and the effects are read from the shared counters, the panel's
// fields and the saved preferences.
class RacePanel : public rwtest::LoadedTexts {
protected:
    void SetUp() override {
        rw::Prefs::OpenInMemory();
        // The counters are static and outlive a test, so they are cleared on the way in as well as
        // in TearDown. Tests then set just the totals they need.
        Modules::ResetForTests();
        panel = engine.CreateObject("PanelViewEnemy")->AddComponent<rw::RunEffectViewEnemy>();
    }
    void TearDown() override {
        rw::Prefs::Close();
        Modules::ResetForTests();
    }
    rw::Engine engine;
    rw::RunEffectViewEnemy* panel = nullptr;
};

TEST_F(RacePanel, AWinCountsOncePaysTheMilestoneAndIsSaved) {
    // One win short of the first milestone: the win makes it 3, which pays 1000 and moves bonusWin
    // from 0 to 1.
    Modules::totalWin = 2;
    panel->StartView(true);
    panel->StartView(false);  // the room left after the win: ignored
    EXPECT_EQ(Modules::winNow, 1);
    EXPECT_EQ(Modules::loseNow, 0);
    EXPECT_EQ(Modules::totalWin, 3);
    EXPECT_EQ(Modules::bonusWin, 1);
    EXPECT_EQ(panel->bonusCoins, 1000);
    // The title text carries the number of wins in place of a question mark, so the check wants
    // the 3 present and no question mark left over.
    EXPECT_NE(panel->stringTitle.find('3'), std::string::npos);
    EXPECT_EQ(panel->stringTitle.find('?'), std::string::npos);
    EXPECT_TRUE(panel->mesWin);
    EXPECT_TRUE(rw::Prefs::HasKey("SaveBonusWinFirst"));
}

TEST_F(RacePanel, TheHundredAndFirstWinCountsOnlyForThePost) {
    // At 100 the total is full: the win shows in winNow, while totalWin, the milestones and the
    // saved key stay untouched.
    Modules::totalWin = 100;
    Modules::bonusWin = 3;
    panel->StartView(true);
    EXPECT_EQ(Modules::winNow, 1);
    EXPECT_EQ(Modules::totalWin, 100);
    EXPECT_EQ(Modules::bonusWin, 3);
    EXPECT_EQ(panel->bonusCoins, 0);
    EXPECT_FALSE(rw::Prefs::HasKey("SaveBonusWinFirst"));
}

TEST_F(RacePanel, ALossCountsOnlyTheLoss) {
    // One short of the second milestone, with none collected. Had the second StartView counted,
    // totalWin would be 10 and bonusWin 2, so the checks below would notice it.
    Modules::totalWin = 9;
    panel->StartView(false);
    panel->StartView(true);
    EXPECT_EQ(Modules::loseNow, 1);
    EXPECT_EQ(Modules::winNow, 0);
    EXPECT_EQ(Modules::totalWin, 9);
    EXPECT_EQ(Modules::bonusWin, 0);
    EXPECT_FALSE(panel->mesWin);
}

// One device's race controller in a scene of its own; the other device is a plain
// room client driven by the test.
class RaceController : public ::testing::Test {
protected:
    void SetUp() override {
        rw::Prefs::OpenInMemory();
        Modules::ResetForTests();
        NetworkMagnager::record = {};
        // Written after the reset, which would otherwise clear it, and before the controller
        // connects. The port differs from run to run, so it is taken from the running service.
        Modules::linkRooms = "127.0.0.1:" + std::to_string(server.port());
        Modules::namePlayOnline = "Ann";
        rw::GameObject* templates = engine.CreateObject("Templates", true);
        // Both templates get the same component and differ by name alone. The name decides which
        // handle is filled: server_ for the copy the master creates, client_ for the one the
        // joining device creates.
        for (const char* name : {"PreSyncServer", "PreSyncClient"}) {
            rw::GameObject* t = engine.CreateObject(name, true);
            t->transform()->SetParent(templates->transform());
            t->AddComponent<rw::SendViewEnemyNew>();
            (std::string(name) == "PreSyncServer" ? server_ : client_) = rw::Handle<rw::GameObject>(t);
        }
        live = engine.CreateObject("Live")->AddComponent<rw::Image>();
        panel = engine.CreateObject("PanelViewEnemy")->AddComponent<rw::RunEffectViewEnemy>();
        Modules::panelViewEnemy = rw::Handle<rw::GameObject>(panel->gameObject());
        finder = engine.CreateObject("FindOpponentsBox")->AddComponent<rw::MessageFindOpponent>();
        rw::GameObject* net = engine.CreateObject("NetworkManager");
        network = net->AddComponent<NetworkMagnager>();
        network->tranSyncServer = server_;
        network->tranSyncClient = client_;
        network->imageShowLive = rw::Handle<rw::Image>(live);
        network->messageFindBox = rw::Handle<rw::GameObject>(finder->gameObject());
        // The first tick comes after the controller's fields are wired, so whatever it does on its
        // first frame finds the templates, the live picture and the finder box in place.
        engine.Tick(1.0 / 60);
    }
    // Runs while the engine and its objects still exist. The race record is static like the
    // counters, and left alone it would carry a result or a handshake step into the next test.
    void TearDown() override {
        rw::Prefs::Close();
        Modules::ResetForTests();
        NetworkMagnager::record = {};
    }

    // The client the controller itself uses, reached through a static accessor. The fixture does
    // not own it and looks at it to follow the controller's side of the room.
    rw::RoomClient& Own() { return rw::RoomClient::Current(); }

    // Advances both devices together, one engine frame and one poll of the other client per round,
    // until the condition holds or 5 s of real time have passed. Both have to be driven here
    // because an answer needed by one side may depend on the other. The short sleep gives the
    // service's thread time to work. Frames are 1/60 s each whatever the clock says, so game time
    // does not match real time.
    bool Until(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            engine.Tick(1.0 / 60);
            other.client.Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Runs both sides for a span of real time. The condition is true at once, so each inner call
    // is a single round that returns before its sleep. It is used where a test shows that nothing
    // happens, for which there is no event to wait for.
    void For(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) Until([] { return true; });
    }
    size_t Calls(const std::string& method) const {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Call& c : other.calls) n += c.method == method;
        return n;
    }
    int OtherActor() const { return other.client.localActor(); }

    // This device creates the room; the other joins it and asks to be named.
    void MakeRoom() {
        // Each request is answered later by the service, so every step waits for its state before
        // the next one builds on it. This device creates the room and thereby is its master.
        ASSERT_TRUE(network->Connect());
        ASSERT_TRUE(Until([&] { return Own().InLobby(); }));
        ASSERT_TRUE(other.client.Connect("127.0.0.1", server.port(), "v1.0", "Bob"));
        ASSERT_TRUE(Until([&] { return other.client.InLobby(); }));
        ASSERT_TRUE(Own().CreateRoom("R1"));
        // The room must exist before the other device can join it by name.
        ASSERT_TRUE(Until([&] { return Own().InRoom(); }));
        ASSERT_TRUE(other.client.JoinRoom("R1"));
        ASSERT_TRUE(Until([&] { return other.client.InRoom(); }));
        other.client.SendRpc(RpcTarget::Master, NetworkMagnager::kViewId, "AskJoinRoom", {std::string("Bob")});
        // Waits for the answer to the request above, so when this helper returns both names are
        // known and SendJoinRoom has been received once.
        ASSERT_TRUE(Until([&] { return Calls("SendJoinRoom") == 1; }));
    }

    // The other device's half of the handshake, as the game does it.
    void AnswerSyncServer() {
        ASSERT_TRUE(Until([&] { return Calls("SendSyncServer") == 1; }));
        // The copy is created before the call that announces it, so the master finds something to
        // read from when SendSyncClient arrives. A positive id means that the copy was made.
        ASSERT_GT(other.client.CreateCopy("PreSyncClient", glm::vec3(0), glm::quat(1, 0, 0, 0)), 0);
        other.client.SendRpc(RpcTarget::Master, NetworkMagnager::kViewId, "SendSyncClient", {});
    }

    // Declared first among the members, so it is destroyed last: the engine and the other client
    // go away while the service is still running.
    RoomServer server;
    rw::Engine engine;
    OtherDevice other;
    rw::Handle<rw::GameObject> server_, client_;
    rw::Image* live = nullptr;
    rw::RunEffectViewEnemy* panel = nullptr;
    rw::MessageFindOpponent* finder = nullptr;
    NetworkMagnager* network = nullptr;
};

TEST_F(RaceController, TheMasterNamesTheRoomAndTheHandshakeRunsInItsOrder) {
    MakeRoom();
    EXPECT_EQ(Modules::listNamePlayer, (std::vector<std::string>{"Ann", "Bob"}));
    // Refers to an element inside other.calls, which grows as more calls arrive. It is read before
    // either side is driven again, since growth could move the element.
    const RoomValues& names = other.calls.back().args;
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(std::get<std::string>(names[0]), "Ann;Bob");

    network->StartGame();
    // Checked without a wait: StartGame sets the first step itself, and the later steps follow the
    // other device's answers.
    EXPECT_EQ(NetworkMagnager::record.handshake, RaceHandshake::syncServer);
    ASSERT_TRUE(Until([&] { return other.Saw("copy: PreSyncServer"); }));
    // Starting closes the room, and the other device sees this in its own view of it. Waiting is
    // needed as the change travels through the service.
    ASSERT_TRUE(Until([&] { return !other.client.room()->open; }));
    ASSERT_NE(engine.Find("PreSyncServer(Clone)"), nullptr);
    AnswerSyncServer();
    ASSERT_TRUE(Until([&] { return Calls("SendStartGame") == 1; }));
    EXPECT_EQ(NetworkMagnager::record.handshake, RaceHandshake::racing);
    EXPECT_TRUE(Modules::startViewOnline);
    ASSERT_TRUE(network->syncRead);
    // What this device reads from is the copy the other one created; the copy it writes to comes
    // from the server template.
    EXPECT_EQ(network->syncRead->name(), "PreSyncClient(Clone)");
    // A second start does nothing.
    network->StartGame();
    For(std::chrono::milliseconds(100));
    EXPECT_EQ(Calls("SendSyncServer"), 1u);
}

TEST_F(RaceController, FramesGoBothWaysOnlyWhileTheRaceRuns) {
    MakeRoom();
    network->StartGame();
    AnswerSyncServer();
    ASSERT_TRUE(Until([&] { return Modules::startViewOnline; }));
    // The own camera's frames: a JPEG streamed about every 0.1 s.
    ASSERT_TRUE(Until([&] { return other.streams.size() >= 3; }));
    // A frame is the first value of a streamed message and has to hold raw bytes. The null check
    // comes first because the variant could hold another type.
    const auto* jpeg = std::get_if<rwproto::Bytes>(&other.streams.back().front());
    ASSERT_NE(jpeg, nullptr);
    const rw::TexturePtr frame = rw::DecodePicture(*jpeg, nullptr);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 60);
    EXPECT_EQ(frame->height(), 80);
    // The other's frames show in the live picture.
    rw::Texture red(60, 80, rw::PixelFormat::RGBA8);
    // Four bytes per pixel: the first is red and the fourth alpha, so the picture becomes opaque
    // red.
    for (size_t i = 0; i < red.pixels().size(); i += 4) red.pixels()[i] = red.pixels()[i + 3] = 255;
    // Frames belong to a copy. The test relies on the one made in AnswerSyncServer, the latest,
    // being the last in this list.
    const int copy = other.client.Copies().back().id;
    ASSERT_TRUE(Until([&] {
        // Sent again on every round until one is counted, so the test does not depend on the first
        // message arriving in time.
        other.client.SendStream(copy, {rw::EncodeJpeg(red, 75)}, true);
        return NetworkMagnager::record.framesReceived >= 1;
    }));
    ASSERT_TRUE(live->sprite());
    EXPECT_EQ(live->sprite()->texture->width(), 60);
    // The loop above may have sent more frames than the one it waited for. They get time to arrive
    // here, or they would raise the count after it is noted below.
    For(std::chrono::milliseconds(100));
    // A picture of another size is not a frame of the stream.
    const int shown = NetworkMagnager::record.framesReceived;
    rw::Texture big(200, 200, rw::PixelFormat::RGBA8);
    other.client.SendStream(copy, {rw::EncodeJpeg(big, 75)}, true);
    // Neither a decodable picture of 200 by 200 nor a text in place of bytes may raise the count
    // of received frames.
    other.client.SendStream(copy, {std::string("not a frame")}, true);
    For(std::chrono::milliseconds(100));
    EXPECT_EQ(NetworkMagnager::record.framesReceived, shown);
    // Once decided, nothing more is captured.
    Modules::startViewOnline = false;
    // A frame captured just before the flag fell may still be on its way, so it is let through
    // before the count is taken. At one frame about every 0.1 s, the 300 ms that follow would show
    // a capture that went on.
    For(std::chrono::milliseconds(150));
    const size_t sent = other.streams.size();
    For(std::chrono::milliseconds(300));
    EXPECT_EQ(other.streams.size(), sent);
}

TEST_F(RaceController, TheOneLeftAloneWinsAndTheLeaverLoses) {
    MakeRoom();
    network->StartGame();
    AnswerSyncServer();
    ASSERT_TRUE(Until([&] { return Modules::startViewOnline; }));
    // Shown before the other device leaves, so the panel that counts the result is active when the
    // room changes.
    panel->gameObject()->SetActive(true);
    other.client.LeaveRoom();
    // The winner is taken out of the room as well. That second departure must not count as a loss,
    // which is why loseNow is checked beside winNow.
    ASSERT_TRUE(Until([&] { return !Own().InRoom(); }));
    EXPECT_EQ(Modules::winNow, 1);
    EXPECT_EQ(Modules::loseNow, 0);
    EXPECT_EQ(NetworkMagnager::record.result, "win");
    // The room left clears the race's objects and names.
    EXPECT_FALSE(network->syncWrite);
    EXPECT_FALSE(network->syncRead);
    EXPECT_TRUE(Modules::listNamePlayer.empty());
    EXPECT_EQ(engine.Find("PreSyncServer(Clone)"), nullptr);
    EXPECT_EQ(engine.Find("PreSyncClient(Clone)"), nullptr);
}

TEST_F(RaceController, ACrashLeavesTheRoomAndLoses) {
    MakeRoom();
    network->StartGame();
    AnswerSyncServer();
    ASSERT_TRUE(Until([&] { return Modules::startViewOnline; }));
    panel->gameObject()->SetActive(true);
    network->CancelRoom();  // what the hero does on a crash during a race
    // Two things are awaited together because they come by different routes: the other device
    // hears of the departure through the service, while the result is recorded on this side.
    ASSERT_TRUE(Until([&] { return other.Saw("player left: Ann") && !NetworkMagnager::record.result.empty(); }));
    EXPECT_EQ(Modules::loseNow, 1);
    EXPECT_EQ(Modules::winNow, 0);
    EXPECT_EQ(NetworkMagnager::record.result, "lose");
}

TEST_F(RaceController, ALostConnectionCountsAFailedRace) {
    MakeRoom();
    network->StartGame();
    AnswerSyncServer();
    ASSERT_TRUE(Until([&] { return Modules::startViewOnline; }));
    panel->gameObject()->SetActive(true);
    network->DisconectNetwork();
    ASSERT_TRUE(Until([&] { return Own().state() == rw::RoomClient::State::Disconnected; }));
    // A broken connection raises two counters: it is a loss like any other and is also kept as a
    // failed race.
    EXPECT_EQ(Modules::failNow, 1);
    EXPECT_EQ(Modules::loseNow, 1);
}

TEST_F(RaceController, OnlyTheMasterSteersTheRace) {
    MakeRoom();
    // The other client is not the master: its kick and start calls are not taken.
    other.client.SendRpc(RpcTarget::Others, NetworkMagnager::kViewId, "SendKickPlayer", {std::string("Ann")});
    other.client.SendRpc(RpcTarget::Others, NetworkMagnager::kViewId, "SendStartGame", {});
    other.client.SendRpc(RpcTarget::Others, NetworkMagnager::kViewId, "SendJoinRoom", {std::string("X;Y")});
    other.client.SendRpc(RpcTarget::Others, NetworkMagnager::kViewId, "AskJoinRoom", {42});
    For(std::chrono::milliseconds(200));
    EXPECT_TRUE(Own().InRoom());
    EXPECT_FALSE(Modules::startViewOnline);
    EXPECT_EQ(Modules::listNamePlayer, (std::vector<std::string>{"Ann", "Bob"}));
    // The master's kick removes the other even if it ignored the call.
    network->KickPlayer();
    // OtherDevice merely stores the kick call, so its leaving shows that the master's side removed
    // it.
    ASSERT_TRUE(Until([&] { return !other.client.InRoom(); }));
    EXPECT_EQ(Calls("SendKickPlayer"), 1u);
}

TEST_F(RaceController, NoStartWithoutASecondPlayer) {
    ASSERT_TRUE(network->Connect());
    ASSERT_TRUE(Until([&] { return Own().InLobby(); }));
    ASSERT_TRUE(Own().CreateRoom("R1"));
    ASSERT_TRUE(Until([&] { return Own().InRoom(); }));
    // With one player the call changes nothing: the handshake stays at none, and the room stays
    // open so that an opponent can still join.
    network->StartGame();
    EXPECT_EQ(NetworkMagnager::record.handshake, RaceHandshake::none);
    EXPECT_TRUE(Own().room()->open);
}

TEST_F(RaceController, AQuickMatchClosedWhileItsRoomIsMadeLeavesIt) {
    ASSERT_TRUE(network->Connect());
    ASSERT_TRUE(Until([&] { return Own().InLobby(); }));
    finder->CallStart();
    ASSERT_TRUE(finder->randomRoom);
    // Calls the finder's failure handler by hand, so the test reaches the step where a new room is
    // requested without depending on when the service answers.
    finder->RandomJoinFailed();  // the room is asked for ...
    finder->ButtonCloseBox();    // ... and the box closed before it comes
    For(std::chrono::milliseconds(300));
    EXPECT_TRUE(Own().InLobby());
    EXPECT_TRUE(Modules::listNamePlayer.empty());
    // A room made from the lobby after a closed quick match stays.
    ASSERT_TRUE(Own().CreateRoom("Mine"));
    ASSERT_TRUE(Until([&] { return Own().InRoom(); }));
    // Being in the room once is not enough: a leave left over from the closed search would follow
    // a moment after entering, so the room has to last.
    For(std::chrono::milliseconds(100));
    EXPECT_TRUE(Own().InRoom());
    EXPECT_EQ(Modules::listNamePlayer, std::vector<std::string>{"Ann"});
}

TEST_F(RaceController, AQuickMatchClosedWhileItsJoinIsAnsweredLeaves) {
    ASSERT_TRUE(other.client.Connect("127.0.0.1", server.port(), "v1.0", "Bob"));
    ASSERT_TRUE(Until([&] { return other.client.InLobby(); }));
    // Gives the random join a room to succeed in, so its answer would bring this device in
    // although the box is already closed.
    ASSERT_TRUE(other.client.CreateRoom("Open"));
    ASSERT_TRUE(Until([&] { return other.client.InRoom(); }));
    ASSERT_TRUE(network->Connect());
    ASSERT_TRUE(Until([&] { return Own().InLobby(); }));
    finder->CallStart();  // asks to join at random ...
    finder->ButtonCloseBox();  // ... and is closed before the answer
    For(std::chrono::milliseconds(300));
    EXPECT_FALSE(Own().InRoom());
    // Read on the other device, which shows that no second player is left in the room, whatever
    // this side believes about itself.
    EXPECT_EQ(other.client.room()->playerCount(), 1);
}

TEST_F(RaceController, TheRoomBoxShowsTheCompetitorToTheMaster) {
    rw::GameObject* boxObject = engine.CreateObject("RoomBox");
    auto* box = boxObject->AddComponent<rw::MessageRoom>();
    auto* title = engine.CreateObject("Title")->AddComponent<rw::Text>();
    auto* name = engine.CreateObject("Name")->AddComponent<rw::Text>();
    box->textTitleMessage = rw::Handle<rw::Text>(title);
    box->nameCompetitor = rw::Handle<rw::Text>(name);
    // Connected before the room is made, so the controller already knows the box when the other
    // player joins.
    network->roomBox = rw::Handle<rw::GameObject>(boxObject);
    MakeRoom();
    box->CallStart();
    // Opening the box writes the starting view, one of two players and a general word for the
    // competitor, although Bob is already inside. UpdateStatus then reads the room and puts in the
    // real count and name.
    EXPECT_EQ(title->text, "R1 (1/2)");
    EXPECT_EQ(name->text, "COMPETITOR");
    box->UpdateStatus();
    EXPECT_EQ(title->text, "R1 (2/2)");
    EXPECT_EQ(name->text, "Bob");
}

}  // namespace
