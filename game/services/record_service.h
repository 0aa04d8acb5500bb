#pragma once
// What the main page's record buttons ask of the gameplay video recorder.
// Each operation returns true when it did something (a recorder that is not
// ready does nothing and returns false). The recorder registers itself while
// it exists; with none registered every operation returns false, so the
// buttons keep their look.
namespace rw {

class RecordService {
public:
    virtual ~RecordService() = default;
    virtual bool StartRecord() = 0;
    virtual bool PauseRecord() = 0;
    virtual bool ResumeRecord() = 0;
    virtual bool StopRecord() = 0;
    // Opens the sharing dialog for the last recording.
    virtual bool ShareRecord() = 0;
    // A recording was started since the last completed upload.
    virtual bool AvailableVideo() const = 0;

    // The registered recorder, or null.
    static RecordService* Current() { return current_; }
    // The recorder registers when it is created and unregisters (with
    // itself) when it goes away; unregistering another one changes nothing.
    static void Register(RecordService* service) { current_ = service; }
    static void Unregister(RecordService* service) {
        if (current_ == service) current_ = nullptr;
    }

private:
    inline static RecordService* current_ = nullptr;
};

}  // namespace rw
