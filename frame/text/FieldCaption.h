#pragma once

#include <QString>

namespace mivo::frame {

// The stored long captions of the schema's fields; the schema registers itself at start-up.
class FieldCaptionProvider {
public:
    virtual ~FieldCaptionProvider() = default;
    // The first non-empty caption of a field of that (lower-case) name in any table, else empty.
    virtual QString caption(const QString& fieldName) const = 0;
};

// Not owned; nullptr = no captions known.
void setFieldCaptionProvider(const FieldCaptionProvider* provider);

// The display caption of a field: fixed captions for common suffixes ("_nid" -> "ID"), then the
// stored caption (blanks for its "_"), else the name; a leading "_" is dropped and the rest
// written in word case.
QString feldname(const QString& cfeld);

// The header a user reads over a column a statement, a list or a grid names itself: the written-out
// caption of a known short name ("poslv" -> "Pos. lt. LV"), a field's caption, else the name with
// blanks for "_" and its first letter upper case; with `restKlein` the rest lower case, as the
// lists write their own names ("EK" -> "Ek").
QString spaltenkopf(const QString& spalte, bool restKlein = true);

}  // namespace mivo::frame
