#pragma once
// The room service's wire format, shared by the engine's room client, railwind-server
// and the room load tool. Every ENet packet is one message:
//   [protocol version u8][message kind u8][fields...]
// Fields are little-endian: u8, bool (one byte, 0 or 1), i32, f32, text (u16 length and
// bytes) and byte arrays (u32 length and bytes). Remote procedure arguments and streamed
// state are typed values: a kind byte before each value, a u8 count before a list.
// The reader checks every length against what is left and fails cleanly on truncated or
// garbled input: once failed, every later read fails too and returns an empty value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rwproto {

inline constexpr std::uint8_t kRoomProtocolVersion = 1;

// ENet channels: requests, room events and procedure calls in order on the first;
// streamed object state on its own, so a large frame never holds a call up.
inline constexpr std::uint8_t kChannelControl = 0;
inline constexpr std::uint8_t kChannelStream = 1;
inline constexpr std::size_t kRoomChannels = 2;

// Limits both sides keep.
inline constexpr std::size_t kMaxMessageBytes = 8 * 1024;  // one message, header included
inline constexpr std::size_t kMaxRoomNameBytes = 64;           // room, player, template and procedure names
inline constexpr std::size_t kMaxValues = 32;              // arguments of one call, values of one state
inline constexpr int kMaxRoomPlayers = 2;
inline constexpr int kObjectIdsPerActor = 1000;  // copy ids are actor * 1000 + 1..999
inline constexpr std::size_t kMaxListedRooms = 100;

enum class Msg : std::uint8_t {
    // client to service
    Hello = 1,       // game version text, player name text
    CreateRoom,      // room name text (empty: the service names it), max players u8
    JoinRoom,        // room name text
    JoinRandom,      //
    LeaveRoom,       //
    SetName,         // player name text
    Rpc,             // target u8, view i32, method text, values
    CreateCopy,      // copy id i32, template text, position 3 x f32, rotation 4 x f32 (x, y, z, w)
    DestroyCopy,     // copy id i32
    Stream,          // copy id i32, values
    Kick,            // actor i32
    SetOpen,         // open bool
    // service to client
    Welcome = 64,    // served game version text
    Refused,         // reason text; the service then disconnects
    RoomList,        // count u16, then per room: name text, players u8, max u8, open bool
    Joined,          // room name text, own actor i32, master i32, created bool, open bool, max u8,
                     // players u8 x (actor i32, name text), copies u8 x (the CreateCopy fields, owner i32)
    JoinFailed,      // request u8 (the Msg it answers), reason text
    Left,            // reason text (empty when the client asked to leave)
    PlayerEntered,   // actor i32, name text
    PlayerLeft,      // actor i32, master i32 (the master after the leave)
    PlayerRenamed,   // actor i32, name text
    RpcFrom,         // sender actor i32, view i32, method text, values
    CopyCreated,     // owner i32, then the CreateCopy fields; to the creator, the copy is taken
    CopyDestroyed,   // copy id i32
    StreamFrom,      // copy id i32, values (the Stream message relayed as it came)
    RoomOpen,        // open bool
    Denied,          // request u8, reason text: a request the service did not carry out
    Closing,         // reason text: the service is stopping
};

enum class RpcTarget : std::uint8_t { All = 0, Others = 1, Master = 2 };

// Why the service ended a connection, in the ENet disconnect data.
enum class ByeReason : std::uint32_t {
    None = 0,
    Stopping = 1,
    VersionRefused = 2,
    ProtocolError = 3,
    TooManyFromAddress = 4,
    HandshakeTimeout = 5,
    ServiceFull = 6,
};
std::string_view ByeText(ByeReason reason);

enum class ValueKind : std::uint8_t { Bool = 1, Int = 2, Float = 3, Text = 4, Bytes = 5 };
using Bytes = std::vector<std::uint8_t>;
using Value = std::variant<bool, std::int32_t, float, std::string, Bytes>;
using Values = std::vector<Value>;

// A name the service accepts: 1 to kMaxRoomNameBytes bytes, no control bytes.
bool IsValidName(std::string_view name);

class Writer {
public:
    explicit Writer(Msg kind);
    Writer& U8(std::uint8_t v);
    Writer& U16(std::uint16_t v);
    Writer& Bool(bool v) { return U8(v ? 1 : 0); }
    Writer& I32(std::int32_t v);
    Writer& F32(float v);
    Writer& Text(std::string_view v);  // at most 65535 bytes
    Writer& Blob(std::span<const std::uint8_t> v);
    Writer& Val(const Value& v);
    Writer& Vals(const Values& v);  // at most kMaxValues
    // Appends bytes already in wire form (a relayed tail of another message).
    Writer& Raw(std::span<const std::uint8_t> v);
    const Bytes& data() const { return data_; }
    Bytes Take() { return std::move(data_); }

private:
    Bytes data_;
};

class Reader {
public:
    // Fails at once on a packet shorter than the header or of another protocol version.
    explicit Reader(std::span<const std::uint8_t> packet);
    bool ok() const { return ok_; }
    // The message kind; meaningful only while ok().
    Msg kind() const { return kind_; }
    // True when every byte was read and nothing failed: a message must end exactly.
    bool Done() const { return ok_ && at_ == data_.size(); }
    // The unread bytes.
    std::span<const std::uint8_t> Rest() const { return ok_ ? data_.subspan(at_) : std::span<const std::uint8_t>{}; }

    std::uint8_t U8();
    std::uint16_t U16();
    bool Bool();  // a byte other than 0 or 1 fails
    std::int32_t I32();
    float F32();
    std::string Text();
    Bytes Blob();
    Value Val();
    Values Vals();
    // A text that must be a valid name (IsValidName), or empty when `allowEmpty`.
    std::string Name(bool allowEmpty = false);
    // Marks the message broken (a field the caller found out of range).
    void Fail() { ok_ = false; }

private:
    bool Need(std::size_t n);
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
    bool ok_ = true;
    Msg kind_{};
};

}  // namespace rwproto
