// GeoClue2 through GDBus, asynchronously on a main context of its own that
// Status() steps without blocking: connect to the system bus, ask the manager for
// a client, name the program and a city-level accuracy (enough for a country),
// start it, then look for its first location.
#include <gio/gio.h>

#include <string>

#include "engine/platform/location.h"

namespace rw {

namespace {

constexpr const char* kService = "org.freedesktop.GeoClue2";
constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kManager = "org.freedesktop.GeoClue2.Manager";
constexpr const char* kClient = "org.freedesktop.GeoClue2.Client";
constexpr const char* kLocation = "org.freedesktop.GeoClue2.Location";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kDesktopId = "railwind-rush";
constexpr guint32 kCityAccuracy = 4;
constexpr int kCallTimeoutMs = 10000;
// Bounds the destructor's non-blocking iterations, so closing cannot spin on a reply that never
// comes.
constexpr int kDrainSteps = 64;

// Walks through a chain of D-Bus calls in which each reply handler starts the next call: connect,
// GetClient, DesktopId, accuracy, Start. After that, Status() polls the client's Location property
// until it names an object, whose coordinates end the chain. Callbacks run only while this
// object's context is iterated, in Status() or the destructor, so position and step change nowhere
// else than there and in Start() and Stop().
class GeoClueLocation final : public LocationService {
public:
    GeoClueLocation() : context_(g_main_context_new()) {}
    ~GeoClueLocation() override {
        // Cancels first, so that the calls still counted in pending_ can finish during the drain
        // below.
        Stop();
        // Cancelled calls that have already finished call back now. One still
        // on its way (a connect that hangs) is not waited for: its reply would
        // come on this context, which nobody steps again, so it never reaches
        // this object.
        for (int i = 0; i < kDrainSteps && pending_ > 0; ++i) g_main_context_iteration(context_, FALSE);
        if (bus_) g_object_unref(bus_);
        g_main_context_unref(context_);
    }

    void Start() override {
        // Failed is final for this object: Start() does nothing in that state and Stop() leaves it
        // as it is.
        if (step_ != Step::Idle) return;
        // A connection of its own (not the process's shared one), closed with it.
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
        if (!address) {
            step_ = Step::Failed;
            return;
        }
        step_ = Step::Connecting;
        cancel_ = g_cancellable_new();
        Within([&] {
            ++pending_;
            g_dbus_connection_new_for_address(address,
                                              static_cast<GDBusConnectionFlags>(
                                                  G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                              nullptr, cancel_, &GeoClueLocation::OnBus, this);
        });
        g_free(address);
    }

    LocationStatus Status() override {
        // Dispatches everything that is ready and returns when nothing is; the FALSE keeps an
        // iteration from blocking the caller.
        while (g_main_context_iteration(context_, FALSE)) {
        }
        // With pending_ at 0 no earlier question is open, so frequent Status() calls do not pile
        // up Get requests.
        if (step_ == Step::Waiting && pending_ == 0) AskLocation();
        switch (step_) {
            case Step::Idle: return LocationStatus::Stopped;
            case Step::Running: return LocationStatus::Running;
            case Step::Failed: return LocationStatus::Failed;
            // Connecting, Configuring and Waiting all show as Initializing.
            default: return LocationStatus::Initializing;
        }
    }

    GeoPosition LastPosition() const override { return position_; }

    void Stop() override {
        // Calls in flight then finish with an error, which Fail() ignores once the step is Idle.
        if (cancel_) {
            g_cancellable_cancel(cancel_);
            g_object_unref(cancel_);
            cancel_ = nullptr;
        }
        // client_ is filled by GetClient's reply, so an empty path means there is no client to
        // stop or delete.
        if (bus_ && !client_.empty()) {
            // Told and not waited for.
            Within([&] {
                // Neither call has a callback or a cancellable: they do not count in pending_, and
                // the cancellation above does not touch them.
                g_dbus_connection_call(bus_, kService, client_.c_str(), kClient, "Stop", nullptr, nullptr,
                                       G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr, nullptr);
                g_dbus_connection_call(bus_, kService, kManagerPath, kManager, "DeleteClient",
                                       g_variant_new("(o)", client_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                       kCallTimeoutMs, nullptr, nullptr, nullptr);
            });
            client_.clear();
        }
        if (step_ != Step::Failed) step_ = Step::Idle;
    }

private:
    // Configuring lasts from the connection until the client's Start call is answered; Waiting
    // lasts until coordinates have been read.
    enum class Step { Idle, Connecting, Configuring, Waiting, Running, Failed };
    using Done = void (GeoClueLocation::*)(GVariant* reply);

    // Async calls started inside call back on this object's context.
    template <class F>
    void Within(F&& f) {
        // GIO delivers an async result to the context that was the thread's default when the call
        // began, so push and pop must enclose the call.
        g_main_context_push_thread_default(context_);
        f();
        g_main_context_pop_thread_default(context_);
    }

    // One call whose reply goes to `done`; a failure fails the service.
    struct Call {
        GeoClueLocation* self;
        Done done;
    };
    void CallMethod(const std::string& path, const char* interface, const char* method, GVariant* args,
                    const GVariantType* replyType, Done done) {
        Within([&] {
            // Counted before the call starts and taken off first thing in OnReply, so each call
            // with a callback is balanced even when it fails.
            ++pending_;
            g_dbus_connection_call(bus_, kService, path.c_str(), interface, method, args, replyType,
                                   G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, cancel_, &GeoClueLocation::OnReply,
                                   new Call{this, done});
        });
    }

    static void OnReply(GObject* source, GAsyncResult* result, gpointer data) {
        // The Call is copied and freed at once, so no return below can leak it.
        const Call call = *static_cast<Call*>(data);
        delete static_cast<Call*>(data);
        --call.self->pending_;
        // The result is null on a D-Bus error, a timeout, a cancellation or a reply of another
        // type than the one asked for.
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
        if (!reply) {
            call.self->Fail();
            return;
        }
        // A reply that was already on its way when the service stopped or failed is dropped here,
        // which keeps the chain from going on.
        if (call.self->step_ != Step::Idle && call.self->step_ != Step::Failed) (call.self->*call.done)(reply);
        g_variant_unref(reply);
    }

    static void OnBus(GObject*, GAsyncResult* result, gpointer data) {
        auto* self = static_cast<GeoClueLocation*>(data);
        --self->pending_;
        GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, nullptr);
        if (!bus) return self->Fail();
        // After a restart an earlier connection may still be held; its reference is given up
        // before the new one takes its place.
        if (self->bus_) g_object_unref(self->bus_);
        self->bus_ = bus;
        // The connection is stored before this check, so one that arrives after Stop() is still
        // released by the destructor.
        if (self->step_ != Step::Connecting) return;
        self->step_ = Step::Configuring;
        self->CallMethod(kManagerPath, kManager, "GetClient", nullptr, G_VARIANT_TYPE("(o)"),
                         &GeoClueLocation::OnClient);
    }

    void OnClient(GVariant* reply) {
        const gchar* path = nullptr;
        // "&o" lends a pointer into the reply, which OnReply frees after this handler; client_
        // therefore takes a copy.
        g_variant_get(reply, "(&o)", &path);
        client_ = path;
        // The desktop id and the accuracy are set one after the other, and Start is sent only once
        // both are accepted.
        SetProperty("DesktopId", g_variant_new_string(kDesktopId), &GeoClueLocation::OnDesktopId);
    }
    void OnDesktopId(GVariant*) {
        SetProperty("RequestedAccuracyLevel", g_variant_new_uint32(kCityAccuracy), &GeoClueLocation::OnAccuracy);
    }
    void OnAccuracy(GVariant*) { CallMethod(client_, kClient, "Start", nullptr, nullptr, &GeoClueLocation::OnStarted); }
    void OnStarted(GVariant*) { step_ = Step::Waiting; }

    void SetProperty(const char* name, GVariant* value, Done done) {
        // The "v" wraps the value in a variant, as Properties.Set expects, and g_variant_new takes
        // over the value's floating reference.
        CallMethod(client_, kProperties, "Set", g_variant_new("(ssv)", kClient, name, value), nullptr, done);
    }

    // The client's Location property is "/" until a first fix arrives.
    void AskLocation() {
        CallMethod(client_, kProperties, "Get", g_variant_new("(ss)", kClient, "Location"), G_VARIANT_TYPE("(v)"),
                   &GeoClueLocation::OnLocationPath);
    }
    void OnLocationPath(GVariant* reply) {
        GVariant* value = nullptr;
        // Unpacking "v" gives a new reference, so value needs its own unref, after the path has
        // been copied out of it.
        g_variant_get(reply, "(v)", &value);
        const std::string path = g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH)
                                     ? g_variant_get_string(value, nullptr)
                                     : "/";
        g_variant_unref(value);
        // The step stays Waiting and pending_ is back at 0, so the next Status() asks again.
        if (path == "/") return;
        CallMethod(path, kProperties, "GetAll", g_variant_new("(s)", kLocation), G_VARIANT_TYPE("(a{sv})"),
                   &GeoClueLocation::OnLocation);
    }
    void OnLocation(GVariant* reply) {
        GVariant* all = g_variant_get_child_value(reply, 0);
        double lat = 0, lon = 0;
        // A lookup succeeds only if the key exists and holds a double; without both coordinates
        // the service fails and position_ stays unchanged.
        const bool found = g_variant_lookup(all, "Latitude", "d", &lat) && g_variant_lookup(all, "Longitude", "d", &lon);
        g_variant_unref(all);
        if (!found) return Fail();
        position_ = {lat, lon};
        step_ = Step::Running;
    }

    void Fail() {
        // Idle is kept, so calls cancelled by Stop() do not turn a stopped service into a failed
        // one.
        if (step_ != Step::Idle) step_ = Step::Failed;
    }

    GMainContext* context_;
    GCancellable* cancel_ = nullptr;
    GDBusConnection* bus_ = nullptr;
    std::string client_;
    Step step_ = Step::Idle;
    // Calls with a callback that has not run yet; it gates the polling in Status() and ends the
    // destructor's drain.
    int pending_ = 0;
    GeoPosition position_;
};

}  // namespace

std::unique_ptr<LocationService> OpenGeoClue() { return std::make_unique<GeoClueLocation>(); }

}  // namespace rw
