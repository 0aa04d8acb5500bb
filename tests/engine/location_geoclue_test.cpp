// The GeoClue2 location service against a stand-in GeoClue on a private
// D-Bus daemon: the whole talk (client, desktop id, accuracy, start, the first
// fix, stop), a GeoClue that refuses, a bus without GeoClue and no bus at all.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/location.h"
#include "tests/engine/prefs_test_support.h"

namespace {

using rw::LocationStatus;

// GetClient hands out the client path. The location path is what the client's Location property
// reads once there is a fix, so the service under test learns both by asking.
constexpr const char* kClientPath = "/org/freedesktop/GeoClue2/Client/1";
constexpr const char* kLocationPath = "/org/freedesktop/GeoClue2/Location/1";

// GDBus checks incoming calls and property accesses against this description before the handlers
// see them. The order matters: the constructor below picks interfaces by index, with Manager at 0,
// Client at 1 and Location at 2, so a new interface belongs at the end.
constexpr const char* kIntrospection = R"(<node>
 <interface name='org.freedesktop.GeoClue2.Manager'>
  <method name='GetClient'><arg type='o' name='client' direction='out'/></method>
  <method name='DeleteClient'><arg type='o' name='client' direction='in'/></method>
 </interface>
 <interface name='org.freedesktop.GeoClue2.Client'>
  <method name='Start'/>
  <method name='Stop'/>
  <property name='Location' type='o' access='read'/>
  <property name='DesktopId' type='s' access='readwrite'/>
  <property name='RequestedAccuracyLevel' type='u' access='readwrite'/>
 </interface>
 <interface name='org.freedesktop.GeoClue2.Location'>
  <property name='Latitude' type='d' access='read'/>
  <property name='Longitude' type='d' access='read'/>
 </interface>
</node>)";

// A dbus-daemon of its own for one test, stopped at the end.
class PrivateBus {
public:
    // The daemon prints its address on the first line and its process id on the second, and they
    // are read in that order. If it can't be started, the address stays empty and the id 0; the
    // tests check the address before they go on.
    PrivateBus() : dir_(std::filesystem::temp_directory_path() / ("rw-bus-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        const std::string command = "dbus-daemon --session --fork --print-address=1 --print-pid=1 --address=unix:dir=" +
                                    dir_.string();
        FILE* out = popen(command.c_str(), "r");
        char line[512];
        // Cuts the line break that fgets leaves at the end, which would otherwise become part of
        // the address.
        if (out && std::fgets(line, sizeof line, out)) address_ = std::string(line).substr(0, std::strlen(line) - 1);
        if (out && std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
        // pclose waits for the launched command. That doesn't block here, because with --fork the
        // daemon goes on in a process of its own.
        if (out) pclose(out);
    }
    ~PrivateBus() {
        // The check matters: kill with process id 0 would signal the whole process group of the
        // test.
        if (pid_ > 0) kill(pid_, SIGTERM);
        std::error_code ignored;
        // The overload with an error code is used so that a failed removal doesn't throw out of
        // the destructor.
        std::filesystem::remove_all(dir_, ignored);
    }
    const std::string& address() const { return address_; }

private:
    std::filesystem::path dir_;
    std::string address_;
    int pid_ = 0;
};

// A stand-in GeoClue: answers on the default main context, which the test steps.
class FakeGeoClue {
public:
    // Read when Start arrives, so a test can set it after construction but before it starts the
    // service.
    bool refuseStart = false;
    int looksBeforeFix = 2;  // Location reads "/" this many times
    // Holds each method call in the order of arrival, refused ones too. Property reads and writes
    // are not recorded here.
    std::vector<std::string> calls;
    std::string desktopId;
    guint32 accuracy = 0;

    // Connects as an ordinary client of the private bus, puts up the three objects and only then
    // asks for the GeoClue name, so whoever finds the name finds the objects as well. Without a
    // connection it stops early: ready() is false and the destructor has nothing to release.
    explicit FakeGeoClue(const std::string& address) {
        bus_ = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (!bus_) return;
        node_ = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        static const GDBusInterfaceVTable vtable = {&FakeGeoClue::OnCall, &FakeGeoClue::OnGet, &FakeGeoClue::OnSet, {}};
        const std::pair<const char*, int> objects[] = {
            {"/org/freedesktop/GeoClue2/Manager", 0}, {kClientPath, 1}, {kLocationPath, 2}};
        for (auto [path, i] : objects)
            registered_.push_back(
                g_dbus_connection_register_object(bus_, path, node_->interfaces[i], &vtable, this, nullptr, nullptr));
        GVariant* owned = g_dbus_connection_call_sync(
            bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.GeoClue2", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
            nullptr, nullptr);
        // The reply belongs to the caller and has to be released; it is null if the call failed.
        if (owned) g_variant_unref(owned);
    }
    // Calls still on their way (a client's last Stop) find no object and
    // never reach this one once it is gone.
    ~FakeGeoClue() {
        for (guint id : registered_) g_dbus_connection_unregister_object(bus_, id);
        if (bus_) {
            // Closing the connection also gives up the name. A daemon that runs on then has no
            // GeoClue, which the test of a missing service relies on.
            g_dbus_connection_close_sync(bus_, nullptr, nullptr);
            g_object_unref(bus_);
        }
        if (node_) g_dbus_node_info_unref(node_);
    }
    bool ready() const { return bus_ != nullptr; }
    bool Called(const std::string& method) const {
        return std::find(calls.begin(), calls.end(), method) != calls.end();
    }

private:
    // GDBus calls this for all three objects, with the instance passed at registration as the last
    // argument. Each invocation must be answered exactly once, by a value or an error, hence the
    // early returns.
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                       GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<FakeGeoClue*>(data);
        self->calls.push_back(method);
        if (std::string(method) == "GetClient")
            return g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kClientPath));
        // A refused start returns here, before started_ is set, so Location goes on reading "/".
        if (std::string(method) == "Start" && self->refuseStart)
            return g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.AccessDenied",
                                                              "not allowed");
        if (std::string(method) == "Start") self->started_ = true;
        // Start, Stop and DeleteClient have no output arguments, so an empty reply answers them.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    static GVariant* OnGet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**,
                           gpointer data) {
        auto* self = static_cast<FakeGeoClue*>(data);
        const std::string property = name;
        if (property == "Location") {
            // Looks count only after Start, because && skips the decrement until then. With
            // looksBeforeFix at 2, the first two reads compare 2 and 1 with 0 and give "/"; the
            // third compares 0 and gives the location path.
            const bool fix = self->started_ && self->looksBeforeFix-- <= 0;
            return g_variant_new_object_path(fix ? kLocationPath : "/");
        }
        if (property == "Latitude") return g_variant_new_double(35.6812);
        if (property == "Longitude") return g_variant_new_double(139.7671);
        if (property == "DesktopId") return g_variant_new_string(self->desktopId.c_str());
        // By now RequestedAccuracyLevel is the only readable property left.
        return g_variant_new_uint32(self->accuracy);
    }
    // Only two properties are declared writable, so whatever isn't DesktopId is the accuracy
    // level. The string is copied, as it belongs to the variant.
    static gboolean OnSet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name,
                          GVariant* value, GError**, gpointer data) {
        auto* self = static_cast<FakeGeoClue*>(data);
        if (std::string(name) == "DesktopId") self->desktopId = g_variant_get_string(value, nullptr);
        else self->accuracy = g_variant_get_uint32(value);
        return TRUE;
    }

    GDBusConnection* bus_ = nullptr;
    GDBusNodeInfo* node_ = nullptr;
    std::vector<guint> registered_;
    bool started_ = false;
};

// Looks at the service, stepping the stand-in between looks, until it is no
// longer starting up (or a bound of looks passes).
LocationStatus Settle(rw::LocationService& location, int& looks) {
    LocationStatus status = LocationStatus::Initializing;
    // Up to 4000 looks with half a millisecond of sleep after each make a bound of at least two
    // seconds. If it passes, Initializing is returned and the caller's check fails instead of
    // hanging.
    for (looks = 0; looks < 4000 && status == LocationStatus::Initializing; ++looks) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        status = location.Status();
        g_usleep(500);
    }
    return status;
}

TEST(GeoClueLocation, TalksToGeoClueUntilTheFirstFix) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    FakeGeoClue geoClue(bus.address());
    ASSERT_TRUE(geoClue.ready());
    // Has to be set before the service is opened, so that it finds the private daemon in place of
    // the machine's own system bus.
    rwtest::ScopedEnv system{"DBUS_SYSTEM_BUS_ADDRESS", bus.address()};
    auto location = rw::OpenGeoClue();
    EXPECT_EQ(location->Status(), LocationStatus::Stopped);
    location->Start();
    int looks = 0;
    ASSERT_EQ(Settle(*location, looks), LocationStatus::Running);
    EXPECT_DOUBLE_EQ(location->LastPosition().latitude, 35.6812);
    EXPECT_DOUBLE_EQ(location->LastPosition().longitude, 139.7671);
    EXPECT_EQ(geoClue.desktopId, "railwind-rush");
    EXPECT_EQ(geoClue.accuracy, 4u) << "city level: enough for a country";
    EXPECT_TRUE(geoClue.Called("Start"));
    location->Stop();
    EXPECT_EQ(location->Status(), LocationStatus::Stopped);
    // The context must be stepped further for those calls to arrive, for at least a second if they
    // don't. The wait is for DeleteClient, and Stop is expected to have come by then.
    for (int i = 0; i < 2000 && !geoClue.Called("DeleteClient"); ++i) {
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(500);
    }
    EXPECT_TRUE(geoClue.Called("Stop"));
    EXPECT_TRUE(geoClue.Called("DeleteClient"));
}

TEST(GeoClueLocation, FailsWhenGeoClueRefusesOrIsMissing) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    rwtest::ScopedEnv system{"DBUS_SYSTEM_BUS_ADDRESS", bus.address()};
    int looks = 0;
    {
        FakeGeoClue geoClue(bus.address());
        ASSERT_TRUE(geoClue.ready());
        geoClue.refuseStart = true;
        auto location = rw::OpenGeoClue();
        location->Start();
        EXPECT_EQ(Settle(*location, looks), LocationStatus::Failed) << "a refused start";
    }
    auto location = rw::OpenGeoClue();
    location->Start();
    EXPECT_EQ(Settle(*location, looks), LocationStatus::Failed) << "a bus where nobody owns GeoClue's name";
}

TEST(GeoClueLocation, FailsWithoutABusAndThenTheFallbackServes) {
    // Nothing listens at this path, so connecting to the bus itself fails, an earlier step than a
    // missing name.
    rwtest::ScopedEnv system{"DBUS_SYSTEM_BUS_ADDRESS", std::string("unix:path=/nonexistent/bus")};
    int looks = 0;
    auto alone = rw::OpenGeoClue();
    alone->Start();
    EXPECT_EQ(Settle(*alone, looks), LocationStatus::Failed);
    // With a position to fall back on, the same dead bus leads to Running, and the given
    // coordinates come back.
    auto withFallback = rw::LocationService::Open(rw::GeoPosition{48.8566, 2.3522});
    withFallback->Start();
    EXPECT_EQ(Settle(*withFallback, looks), LocationStatus::Running);
    EXPECT_DOUBLE_EQ(withFallback->LastPosition().latitude, 48.8566);
    // Without a fallback, Open still gives a usable object, which is Stopped until it is started.
    EXPECT_EQ(rw::LocationService::Open(std::nullopt)->Status(), LocationStatus::Stopped);
}

}  // namespace
