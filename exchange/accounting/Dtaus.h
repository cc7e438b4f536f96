#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Rows.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace mivo::exchange::accounting {

// One credit transfer of a DTAUS file.
struct DtausZeile {
    QString empfaenger;
    QString konto;  // payee account, digits
    QString blz;    // payee bank code, digits
    std::array<QString, 4> verwendung;
    QString zahlart = QStringLiteral("51");  // text key
    db::Decimal betrag;
};

// The ordering account and the run's dates.
struct DtausAbsender {
    QDate ausfuehrung;
    QString konto;
    QString blz;
    QString bank;  // cover sheet only
    QString name;
};

// A written file with its control figures, or the German reason it was refused.
struct DtausDatei {
    QByteArray daten;
    int anzahl = 0;
    qint64 summeKonto = 0;
    qint64 summeBlz = 0;
    qint64 summeCent = 0;
    QString fehler;
    bool ok() const { return fehler.isEmpty(); }
};

// `dtacheck`: the characters of `text` outside the DTAUS set, in their order.
QString dtacheck(const QString& text);

// The text as it goes into the file: upper case, accented letters reduced to their base letter
// (é → E) except Ä, Ö, Ü and ß, which the set holds.
QString dtausText(const QString& text);

// Records A, C (one per row with an amount above 0) and E, cp850, without separators. Refuses
// missing sender data, account or bank codes that are not digits or too long, a text key other
// than two digits and texts that keep characters outside the set after transliteration; cents
// are rounded half away from zero.
DtausDatei dtausErstellen(const std::vector<DtausZeile>& zeilen, const DtausAbsender& absender, const QDate& heute);

// Writes the file in place of `pfad` (replaced whole or not at all); false with `fehler`.
bool dtausSpeichern(const QByteArray& daten, const QString& pfad, QString& fehler);

// The one-row cursor `dtaus` of the cover sheet.
report::Rows dtausBegleitblatt(const DtausDatei& datei, const DtausAbsender& absender, const QString& dateiname);

inline constexpr const char kDtausBegleitBericht[] = "dtausbegleit";

}  // namespace mivo::exchange::accounting
