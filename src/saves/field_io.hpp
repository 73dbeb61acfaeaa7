#pragma once
// One routine per file, run in either direction: with TField_Out it writes the
// fields, with TField_In it reads them back in the same order, so the two can
// never drift apart. Widths are the file's: a byte keeps the low 8 bits of a
// number (read back unsigned), an int is 32 bits little-endian, a line ends
// with CR LF.

#include "items/item.hpp"
#include "platform/files.hpp"

#include <cstdint>
#include <string>

class TField_Out {
  public:
    explicit TField_Out(platform::Writer& out) : Out(out) {}
    static constexpr bool Reading = false;
    void Byte(const int& v) { Out.Write_Byte(static_cast<uint8_t>(static_cast<uint32_t>(v))); }
    void Int(const int& v) { Out.Write_Int(v); }
    void Float(const float& v) { Out.Write_Float(v); }
    // A line may hold no line break of its own.
    void Line(const std::string& v) {
        std::string clean;
        for (char c : v)
            if (c != '\r' && c != '\n' && c != '\0') clean.push_back(c);
        Out.Write_Line(clean);
    }
    void Item(const TItem& item) { item.Save_Item(Out); }

  private:
    platform::Writer& Out;
};

class TField_In {
  public:
    explicit TField_In(platform::Stream& in) : In(in) {}
    static constexpr bool Reading = true;
    void Byte(int& v) { v = In.Read_Byte(); }
    void Int(int& v) { v = In.Read_Int(); }
    void Float(float& v) { v = In.Read_Float(); }
    void Line(std::string& v) {
        if (!In.Read_Line(v)) Short = true;
    }
    void Item(TItem& item) {
        item = TItem{};
        if (!item.Load_Item(In)) Short = true;
    }
    // The file ran out before its last field.
    bool Failed() const { return Short || In.Failed(); }

  private:
    platform::Stream& In;
    bool Short = false;
};
