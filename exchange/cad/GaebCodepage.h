#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <array>

namespace mivo::exchange::cad {

// A single-byte code page of the GAEB text formats, decoded through a table of its 256
// characters made once from the system's decoder: a file of a million records then costs no
// call into the decoder per record. Where the decoder does not give one character per byte
// (or is missing: Latin-1 then), the line goes through it as before.
class GaebCodepage {
public:
    explicit GaebCodepage(const char* name);

    // The line's characters into `ziel`, whose storage is reused; true when the line holds a
    // character no text record holds (gaebSteuerzeichen).
    bool lesen(QByteArrayView zeile, QString& ziel);
    // The character of one byte; false where the code page has no table.
    bool zeichen(uchar byte, char16_t& c) const {
        c = zeichen_[byte];
        return tabelle_;
    }

private:
    QStringDecoder decoder_;
    std::array<char16_t, 256> zeichen_{};
    std::array<bool, 256> steuer_{};
    bool tabelle_ = false;
    bool ascii_ = true;  // the printable ASCII bytes are themselves
};

}  // namespace mivo::exchange::cad
