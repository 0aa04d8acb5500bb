// The room wire format: values come back as written, and the reader fails cleanly on
// every truncation and on garbled bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/room_protocol.h"

namespace {

using rwproto::Bytes;
using rwproto::Msg;
using rwproto::Reader;
using rwproto::Value;
using rwproto::Values;
using rwproto::Writer;

// Mixes the kinds with awkward contents: a negative number, text with a semicolon and a two-byte
// UTF-8 letter, bytes with zeros inside, and an empty text at the end.
const Values kArgs = {true, std::int32_t{-7}, 2.5f, std::string("Ann;Bob \xc3\xa9"), Bytes{0, 255, 0, 7}, std::string()};

Bytes RpcMessage() { return Writer(Msg::Rpc).U8(1).I32(1).Text("SendJoinRoom").Vals(kArgs).Take(); }

TEST(RoomProtocol, TypedValuesComeBackAsWritten) {
    const Bytes wire = RpcMessage();
    Reader r(wire);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.kind(), Msg::Rpc);
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.I32(), 1);
    EXPECT_EQ(r.Name(), "SendJoinRoom");
    EXPECT_EQ(r.Vals(), kArgs);
    EXPECT_TRUE(r.Done());
}

TEST(RoomProtocol, EveryTruncationFails) {
    const Bytes wire = RpcMessage();
    // Stops one short of the full size, so each proper prefix is tried, from no bytes at all to
    // all but the last.
    for (std::size_t n = 0; n < wire.size(); ++n) {
        Reader r(std::span<const std::uint8_t>(wire.data(), n));
        // The reads go on without a check in between: a failure at any of them has to stick until
        // Done() is asked.
        r.U8();
        r.I32();
        r.Name();
        const Values v = r.Vals();
        EXPECT_FALSE(r.Done()) << "cut after " << n << " bytes";
        EXPECT_TRUE(v.empty()) << "cut after " << n << " bytes: a partial list came back";
    }
}

// A message body after the header [version, Rpc] read as: target, view, method, values.
struct Garbled {
    const char* what;
    Bytes bytes;
};

Bytes Header(std::uint8_t version = rwproto::kRoomProtocolVersion) { return {version, static_cast<std::uint8_t>(Msg::Rpc)}; }

// Takes head by value, so it can grow the copy and hand it back while the caller's bytes stay as
// they were.
Bytes With(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// target 0, view 1, method "M"
const Bytes kCall = {0, 1, 0, 0, 0, 1, 0, 'M'};

TEST(RoomProtocol, GarbledInputFails) {
    // After kCall comes the number of values, then each value's kind and contents. So {1, 4, 5, 0,
    // 'a'} is one text that claims five bytes and brings one, and {0, 0} is an empty list with a
    // byte to spare. The version case is well formed apart from its version.
    const std::vector<Garbled> cases = {
        {"another protocol version", With(Header(2), With(kCall, {0}))},
        {"empty packet", {}},
        {"header only half there", {rwproto::kRoomProtocolVersion}},
        {"unknown value kind", With(Header(), With(kCall, {1, 9, 0}))},
        {"bool that is neither 0 nor 1", With(Header(), With(kCall, {1, 1, 2}))},
        {"byte array of negative length", With(Header(), With(kCall, {1, 5, 0xff, 0xff, 0xff, 0xff}))},
        {"byte array longer than the packet", With(Header(), With(kCall, {1, 5, 9, 0, 0, 0, 1, 2}))},
        {"text longer than the packet", With(Header(), With(kCall, {1, 4, 5, 0, 'a'}))},
        {"more values than allowed", With(Header(), With(kCall, {33}))},
        {"method name with a control byte", With(Header(), {0, 1, 0, 0, 0, 1, 0, '\n', 0})},
        {"empty method name", With(Header(), {0, 1, 0, 0, 0, 0, 0, 0})},
        {"a byte left over", With(Header(), With(kCall, {0, 0}))},
    };
    for (const Garbled& c : cases) {
        Reader r(c.bytes);
        r.U8();
        r.I32();
        r.Name();
        r.Vals();
        EXPECT_FALSE(r.Done()) << c.what;
    }
}

TEST(RoomProtocol, NamesTheServiceAccepts) {
    // 64 and 65 letters stand on either side of the length limit. The last name is built with an
    // explicit length, because a plain literal would end at its zero byte and pass as "nul".
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"Room1", true},
        {" spaced name ", true},
        {"\xe3\x83\xab\xe3\x83\xbc\xe3\x83\xa0", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {"tab\there", false},
        {std::string("nul\0", 4), false},
    };
    for (const auto& c : cases) EXPECT_EQ(rwproto::IsValidName(c.name), c.valid) << c.name;
}

}  // namespace
