#pragma once

#include <QVariant>

namespace mivo::frame {

// A value the input dialog treats as a number (numeric input, numeric answer).
inline bool isNumericValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

inline bool isWholeNumberValue(const QVariant& value) {
    return isNumericValue(value) && value.typeId() != QMetaType::Double &&
           value.typeId() != QMetaType::Float;
}

}  // namespace mivo::frame
