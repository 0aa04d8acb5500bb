/*
 * Builds and parses room messages byte by byte, and turns disconnect reasons into text. A Writer
 * starts with the two header bytes and appends fields through chained calls; a Reader walks the
 * same layout with a cursor, so both sides must name the same fields in the same order. The first
 * failed read clears ok_ for good, which lets a caller read a whole message and test the outcome
 * once at the end.
 */
#include "protocol/room_protocol.h"

#include <bit>
#include <cstring>
#include <limits>

namespace rwproto {

std::string_view ByeText(ByeReason reason) {
    switch (reason) {
        case ByeReason::None: return "";
        case ByeReason::Stopping: return "the room service is stopping";
        case ByeReason::VersionRefused: return "this game version is not served";
        case ByeReason::ProtocolError: return "protocol error";
        case ByeReason::TooManyFromAddress: return "too many connections from this address";
        case ByeReason::HandshakeTimeout: return "no greeting in time";
        case ByeReason::ServiceFull: return "the room service is full";
    }
    // Reached for numbers outside the enum, which a cast from raw disconnect data can hold.
    return "disconnected";
}

bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxRoomNameBytes) return false;
    // Unsigned matters: as signed chars, the bytes of non-ASCII UTF-8 letters would be negative
    // and be refused as control bytes.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

Writer::Writer(Msg kind) {
    data_.reserve(64);
    data_.push_back(kRoomProtocolVersion);
    data_.push_back(static_cast<std::uint8_t>(kind));
}

Writer& Writer::U8(std::uint8_t v) {
    data_.push_back(v);
    return *this;
}

Writer& Writer::U16(std::uint16_t v) {
    data_.push_back(static_cast<std::uint8_t>(v));
    data_.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

Writer& Writer::I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) data_.push_back(static_cast<std::uint8_t>(u >> shift));
    return *this;
}

Writer& Writer::F32(float v) { return I32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(v))); }

Writer& Writer::Text(std::string_view v) {
    // Longer text is cut here so that the u16 length equals the number of bytes that follow.
    const std::size_t n = std::min<std::size_t>(v.size(), std::numeric_limits<std::uint16_t>::max());
    U16(static_cast<std::uint16_t>(n));
    data_.insert(data_.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
    return *this;
}

Writer& Writer::Blob(std::span<const std::uint8_t> v) {
    I32(static_cast<std::int32_t>(v.size()));
    return Raw(v);
}

// The case numbers are positions in the Value variant, so reordering its alternatives breaks this
// switch. The integer 5 becomes the bytes 02 05 00 00 00.
Writer& Writer::Val(const Value& v) {
    switch (v.index()) {
        case 0: return U8(static_cast<std::uint8_t>(ValueKind::Bool)).Bool(std::get<bool>(v));
        case 1: return U8(static_cast<std::uint8_t>(ValueKind::Int)).I32(std::get<std::int32_t>(v));
        case 2: return U8(static_cast<std::uint8_t>(ValueKind::Float)).F32(std::get<float>(v));
        case 3: return U8(static_cast<std::uint8_t>(ValueKind::Text)).Text(std::get<std::string>(v));
        default: return U8(static_cast<std::uint8_t>(ValueKind::Bytes)).Blob(std::get<Bytes>(v));
    }
}

Writer& Writer::Vals(const Values& v) {
    const std::size_t n = std::min(v.size(), kMaxValues);
    U8(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) Val(v[i]);
    return *this;
}

Writer& Writer::Raw(std::span<const std::uint8_t> v) {
    data_.insert(data_.end(), v.begin(), v.end());
    return *this;
}

// Keeps a view of the packet, which must outlive the Reader; the strings and byte arrays it
// returns are copies.
Reader::Reader(std::span<const std::uint8_t> packet) : data_(packet) {
    if (packet.size() < 2 || packet[0] != kRoomProtocolVersion) {
        ok_ = false;
        return;
    }
    kind_ = static_cast<Msg>(packet[1]);
    at_ = 2;
}

bool Reader::Need(std::size_t n) {
    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + n could for a huge
    // n.
    if (ok_ && data_.size() - at_ >= n) return true;
    ok_ = false;
    return false;
}

std::uint8_t Reader::U8() { return Need(1) ? data_[at_++] : 0; }

std::uint16_t Reader::U16() {
    if (!Need(2)) return 0;
    // Low byte first: the bytes 34 12 give 0x1234.
    const auto v = static_cast<std::uint16_t>(data_[at_] | data_[at_ + 1] << 8);
    at_ += 2;
    return v;
}

bool Reader::Bool() {
    const std::uint8_t v = U8();
    if (v > 1) ok_ = false;
    return ok_ && v == 1;
}

std::int32_t Reader::I32() {
    if (!Need(4)) return 0;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(data_[at_ + i]) << (8 * i);
    at_ += 4;
    return static_cast<std::int32_t>(u);
}

float Reader::F32() { return std::bit_cast<float>(static_cast<std::uint32_t>(I32())); }

std::string Reader::Text() {
    const std::size_t n = U16();
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(data_.data() + at_), n);
    at_ += n;
    return s;
}

Bytes Reader::Blob() {
    const std::int32_t n = I32();
    // A negative length clears ok_, so Need returns false and n reaches neither the iterators nor
    // the allocation.
    if (n < 0) ok_ = false;
    if (!Need(static_cast<std::size_t>(std::max(n, 0)))) return {};
    Bytes b(data_.begin() + static_cast<std::ptrdiff_t>(at_), data_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += static_cast<std::size_t>(n);
    return b;
}

Value Reader::Val() {
    switch (static_cast<ValueKind>(U8())) {
        case ValueKind::Bool: return Bool();
        case ValueKind::Int: return I32();
        case ValueKind::Float: return F32();
        case ValueKind::Text: return Text();
        case ValueKind::Bytes: return Blob();
    }
    ok_ = false;  // an unknown kind byte, or nothing left
    return false;
}

Values Reader::Vals() {
    const std::size_t n = U8();
    if (n > kMaxValues) ok_ = false;
    Values out;
    if (!ok_) return out;
    out.reserve(n);
    for (std::size_t i = 0; i < n && ok_; ++i) out.push_back(Val());
    // A list that breaks partway comes back empty, so its first values are not mistaken for the
    // whole list.
    if (!ok_) out.clear();
    return out;
}

std::string Reader::Name(bool allowEmpty) {
    std::string s = Text();
    // A failed Text also leaves here, with an empty string and ok_ already false.
    if (!ok_ || (s.empty() && allowEmpty)) return s;
    if (!IsValidName(s)) {
        ok_ = false;
        s.clear();
    }
    return s;
}

}  // namespace rwproto
