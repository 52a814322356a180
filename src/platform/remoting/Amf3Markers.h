// Type markers of the AMF3 format and of the AMF0 envelope around it.
#pragma once

namespace platform::remoting::amf3 {

constexpr char UNDEFINED = 0x00;
constexpr char NULL_MARKER = 0x01;
constexpr char FALSE_MARKER = 0x02;
constexpr char TRUE_MARKER = 0x03;
constexpr char INTEGER = 0x04;
constexpr char DOUBLE = 0x05;
constexpr char STRING = 0x06;
constexpr char XML_DOC = 0x07;
constexpr char DATE = 0x08;
constexpr char ARRAY = 0x09;
constexpr char OBJECT = 0x0A;
constexpr char XML = 0x0B;
constexpr char BYTE_ARRAY = 0x0C;

}  // namespace platform::remoting::amf3

namespace platform::remoting::amf0 {

constexpr char NUMBER = 0x00;
constexpr char BOOLEAN = 0x01;
constexpr char STRING = 0x02;
constexpr char NULL_MARKER = 0x05;
constexpr char UNDEFINED = 0x06;
constexpr char STRICT_ARRAY = 0x0A;
// Switches the rest of the value to AMF3.
constexpr char AVMPLUS = 0x11;

}  // namespace platform::remoting::amf0
