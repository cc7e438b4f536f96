#pragma once

#include <QString>
#include <QStringView>
#include <initializer_list>

namespace mivo::db {

// Program SQL with its identifiers taken from the generated name constants
// (mivo::tables::<t>, mivo::fields::<t>::<f>), so that a misspelt name fails to compile:
//   sqlText("SELECT {} FROM {} WHERE {} = ?", F::usr_nid, T::useronline, F::usr_nlogin)
// Each {} takes the next name, double-quoted. Only names are composed this way; values stay
// bound parameters. Names are `const char*` on purpose: the constants, not runtime text.
QString sqlTextOf(QStringView format, std::initializer_list<const char*> names);

// "?, ?, ?": one bound parameter mark per value of an IN list or a row.
QString placeholders(qsizetype count);

template <class... Names>
QString sqlText(QStringView format, const Names&... names) {
    return sqlTextOf(format, {static_cast<const char*>(names)...});
}

}  // namespace mivo::db
