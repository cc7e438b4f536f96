#pragma once

#include <QString>

#include <vector>

namespace mivo::purchase::orderbom {

// One dispatch code of the table delivered with the program (never written by it).
struct Dispocode {
    qint64 id = 0;
    QString kz;
    QString text;
};

// The dispatch codes of `disposition.csv` in the folder (default: the shipped-data folder), in
// file order; a missing or unreadable file gives none (lines then show no code).
std::vector<Dispocode> dispositionen(const QString& folder = {});
// The short code of the id, trimmed; empty for 0 or an unknown id.
QString dispokz(const std::vector<Dispocode>& codes, qint64 id);

}  // namespace mivo::purchase::orderbom
