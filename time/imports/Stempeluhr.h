#pragma once

#include "time/imports/Fremddatenbank.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::time::imports {

// A person of the plant who may book at the clock.
struct Uhrperson {
    qint64 nr = 0;
    QString name1, name2;
    QString name() const { return name1 + QStringLiteral(", ") + name2; }
};

// One row of the clock's list: presence 0 none, 1 present, 2 gone; order 1 when booked on a
// production order today, with the latest one's number.
struct Uhrzeile {
    int anwesend = 0;
    int auftrag = 0;
    QString name;
    qint64 nr = 0;
    QString fertigungsschein;
};

struct Uhrauftrag {
    QString zeitdatenbank;         // velmorapze
    QString produktionsdatenbank;  // velmorawws
    QString terminal;              // velmoraterminal, written into every booking
    Fremdverbindung verbindung = odbcVerbindung;
    std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); };
};

inline constexpr int kKommt = -1;
inline constexpr int kGeht = -2;
inline constexpr int kAuftragsbeginn = -3;

// The kiosk clock without its window: it writes come, go and order starts straight into the
// in-house system's booking table and reads back today's state; it opens no tenant database.
class Stempeluhr {
public:
    explicit Stempeluhr(Uhrauftrag auftrag);

    // Connects to both databases and reads the plant's staff (plant 2, not left), ordered by
    // name. False with "Verbindung fehlgeschlagen" in fehler(), followed by which database
    // failed, why, and where its connection text is set.
    bool oeffnen();
    QString fehler() const { return fehler_; }

    const std::vector<Uhrperson>& personen() const { return personen_; }
    const Uhrperson* finden(qint64 nr) const;

    // Today's state of every person; nothing when the query failed.
    std::optional<std::vector<Uhrzeile>> anzeige();

    // Books status `art` for the person: for an order start with the production start, order
    // and activity; otherwise at the moment of the insert. Empty on success, else the German
    // reason or the database's error text (the booking is then not written).
    QString buchen(int art, qint64 persnr, const QDateTime& start = {}, qint64 anr = 0, qint64 tnr = 0);

    // A scanned code: three digits of action (100 come, 200 go), then the personnel number.
    struct Scan {
        QString meldung;  // "Nicht gefunden", "Nicht erkannt", an error text; empty when booked or empty
        QString name;     // the person's name when known
        bool gebucht = false;
    };
    Scan scan(const QString& code);

    // The description of a production order or activity from the production database; nothing
    // when it holds none (or the query failed).
    std::optional<QString> fertigungsschein(qint64 nr);
    std::optional<QString> taetigkeit(qint64 nr);

private:
    bool verbinden();

    Uhrauftrag a_;
    std::unique_ptr<Fremddatenbank> zeit_, prod_;
    std::vector<Uhrperson> personen_;
    QString fehler_;
};

}  // namespace mivo::time::imports
