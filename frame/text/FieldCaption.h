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
// stored caption, else the name; a leading "_" is dropped and the rest written in word case.
QString feldname(const QString& cfeld);

}  // namespace mivo::frame
