/*
 * Runs the booking clock against two outside databases: one for staff and bookings, one for the
 * names of orders and activities. oeffnen() must succeed first, since it makes the connections and
 * fills the staff list on which scan() and anzeige() rely. A scan is split into action and
 * personnel number, checked against that list and passed to buchen(), which inserts one row;
 * anzeige() later folds the day's rows into one state per person. Errors from connecting and from
 * the staff and state queries are kept in fehler_, while buchen() returns its error text directly.
 */
#include "time/imports/Stempeluhr.h"

#include "frame/core/GlobalSettings.h"

#include <QDir>

#include <algorithm>

namespace mivo::time::imports {

namespace {

const QString kVerbindungFehlgeschlagen = QStringLiteral("Verbindung fehlgeschlagen");

// "Verbindung fehlgeschlagen", then which of the two databases and why, where its connection
// text is set, and where the tenant's own stamps go instead.
QString verbindungsfehler(const char* datenbank, const char* einstellung, const QString& text, const QString& grund) {
    const QString name = QString::fromUtf8(datenbank);
    const QString schluessel = QString::fromUtf8(einstellung);
    const QString was =
        text.trimmed().isEmpty()
            ? QStringLiteral("Die %1 des hauseigenen Produktions- und Zeitsystems ist nicht eingetragen: Einstellung „%2“ "
                             "(ODBC-Verbindungstext mit Treiber, Server, Datenbank und Anmeldung) im Abschnitt [Systemeinstellungen] "
                             "der Datei %3.")
                  .arg(name, schluessel, QDir::toNativeSeparators(frame::globalSettingsFile()))
            : QStringLiteral("Die %1 des hauseigenen Produktions- und Zeitsystems (Einstellung „%2“) ist nicht erreichbar%3")
                  .arg(name, schluessel, grund.trimmed().isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + grund.trimmed());
    return kVerbindungFehlgeschlagen + u'\n' + was + u'\n' +
           QStringLiteral("Die Stempeluhr bucht nur in dieses System; Stempelungen auf den Buchungen des Mandanten nimmt das "
                          "Zeiterfassungsterminal an (Startmodus „zeiterfassung“).");
}

}  // namespace

Stempeluhr::Stempeluhr(Uhrauftrag auftrag) : a_(std::move(auftrag)) {}

bool Stempeluhr::verbinden() {
    if (!a_.verbindung) {
        fehler_ = kVerbindungFehlgeschlagen;
        return false;
    }
    // Both connections are made anew on each call, so buchen() can use this to replace a lost one.
    // The production database must connect too, or the call fails.
    zeit_ = a_.verbindung();
    prod_ = a_.verbindung();
    // An empty connection text is never tried; verbindungsfehler() then says that the setting is
    // missing instead of naming a connection error.
    if (a_.zeitdatenbank.trimmed().isEmpty() || !zeit_->verbinden(a_.zeitdatenbank)) {
        fehler_ = verbindungsfehler("Zeitdatenbank", "velmorapze", a_.zeitdatenbank, zeit_->fehler());
        return false;
    }
    if (a_.produktionsdatenbank.trimmed().isEmpty() || !prod_->verbinden(a_.produktionsdatenbank)) {
        fehler_ = verbindungsfehler("Produktionsdatenbank", "velmorawws", a_.produktionsdatenbank, prod_->fehler());
        return false;
    }
    return true;
}

bool Stempeluhr::oeffnen() {
    fehler_.clear();
    if (!verbinden())
        return false;
    const auto r = zeit_->abfrage(QStringLiteral("SELECT pers_nr AS persnr, pers_name1, pers_name2 FROM personalstamm WHERE pers_werk = ?werk AND pers_austritt IS NULL"),  // outside names
                                  {{QStringLiteral("werk"), 2}});
    if (!r) {
        fehler_ = zeit_->fehler();
        return false;
    }
    // The old list is given up only after the query has succeeded. Pointers handed out by finden()
    // do not outlive this refill.
    personen_.clear();
    for (const Fremdzeile& z : *r)
        personen_.push_back({fremdText(z.value(QStringLiteral("persnr"))).toLongLong(), fremdText(z.value(QStringLiteral("pers_name1"))),
                             fremdText(z.value(QStringLiteral("pers_name2")))});
    std::stable_sort(personen_.begin(), personen_.end(), [](const Uhrperson& x, const Uhrperson& y) {
        const int c = QString::localeAwareCompare(x.name1, y.name1);
        return c != 0 ? c < 0 : QString::localeAwareCompare(x.name2, y.name2) < 0;
    });
    return true;
}

const Uhrperson* Stempeluhr::finden(qint64 nr) const {
    for (const Uhrperson& p : personen_)
        if (p.nr == nr)
            return &p;
    return nullptr;
}

std::optional<std::vector<Uhrzeile>> Stempeluhr::anzeige() {
    if (!zeit_)
        return std::nullopt;
    // Filters on z_zdatum, the day buchen() writes from the clock, and not on the time in z_zeit.
    const auto r = zeit_->abfrage(QStringLiteral("SELECT id, z_pers_nr, z_status, z_anr FROM zeitbuchungen WHERE z_zdatum = ?heute ORDER BY id"),
                                  {{QStringLiteral("heute"), a_.jetzt().date()}});
    if (!r) {
        fehler_ = zeit_->fehler();
        return std::nullopt;
    }
    struct Stand {
        int anwesend = 0, auftrag = 0;
        QString schein;
    };
    QHash<qint64, Stand> stand;
    for (const Fremdzeile& z : *r) {  // in id order: the later row wins
        Stand& s = stand[fremdText(z.value(QStringLiteral("z_pers_nr"))).toLongLong()];
        const int status = fremdText(z.value(QStringLiteral("z_status"))).toInt();
        // The sign is turned to get the display value: kKommt (-1) gives 1 and kGeht (-2) gives 2.
        // Going does not clear the order, so the rows -1, -3, -2 end as presence 2 and order 1.
        if (status == kKommt || status == kGeht)
            s.anwesend = -status;
        else if (status == kAuftragsbeginn) {
            s.auftrag = 1;
            s.schein = fremdText(z.value(QStringLiteral("z_anr"))).left(30);
        }
    }
    std::vector<Uhrzeile> out;
    for (const Uhrperson& p : personen_) {
        // A person without a row today gets the zero state. Rows whose number is not in the staff
        // list appear nowhere.
        const Stand s = stand.value(p.nr);
        out.push_back({s.anwesend, s.auftrag, p.name().left(80), p.nr, s.schein});
    }
    return out;
}

QString Stempeluhr::buchen(int art, qint64 persnr, const QDateTime& start, qint64 anr, qint64 tnr) {
    // A lost connection is opened anew once before the booking is given up.
    if (!zeit_ || !zeit_->abfrage(QStringLiteral("SELECT MAX(id) AS id FROM zeitbuchungen"))) {
        // Reached when there is no connection or the small test query fails. The insert itself is
        // not repeated if it fails later.
        if (!verbinden())
            return fehler_;
    }
    // Read after any reconnecting and only once, so that time and date of a come or go belong to
    // the same moment.
    const QDateTime jetzt = a_.jetzt();
    const QDateTime zeit = art == kAuftragsbeginn && start.isValid() ? start : jetzt;
    // Order and activity are written as 0 for come and go, whatever the caller passed.
    const QVariantHash werte = {{QStringLiteral("zeit"), zeit},
                                {QStringLiteral("anr"), art == kAuftragsbeginn ? anr : 0},
                                {QStringLiteral("tnr"), art == kAuftragsbeginn ? tnr : 0},
                                {QStringLiteral("pers"), persnr},
                                {QStringLiteral("datum"), jetzt.date()},
                                {QStringLiteral("status"), art},
                                {QStringLiteral("terminal"), a_.terminal},
                                {QStringLiteral("kern"), 0}};
    // An empty return value means success, so a failed insert without an error text needs the
    // fixed sentence in its place.
    if (!zeit_->ausfuehren(QStringLiteral("INSERT INTO zeitbuchungen (z_zeit, z_anr, z_tnr, z_pers_nr, z_zdatum, z_status, z_terminal, "
                                          "z_kernzeitverletzung) VALUES (?zeit, ?anr, ?tnr, ?pers, ?datum, ?status, ?terminal, ?kern)"),
                           werte))
        return zeit_->fehler().isEmpty() ? QStringLiteral("Die Buchung konnte nicht geschrieben werden.") : zeit_->fehler();
    return {};
}

Stempeluhr::Scan Stempeluhr::scan(const QString& code) {
    Scan s;
    const QString c = code.trimmed();
    if (c.isEmpty())
        return s;
    // The code "1004711" gives action 100 and number 4711. A code with a character other than a
    // digit, or with three digits or fewer, leaves the number at 0 and ends as "Nicht gefunden".
    bool ziffern = !c.isEmpty();
    for (QChar ch : c)
        ziffern = ziffern && ch.isDigit();
    const int aktion = ziffern ? c.left(3).toInt() : 0;
    const qint64 nr = ziffern && c.size() > 3 ? c.mid(3).toLongLong() : 0;
    const Uhrperson* p = nr > 0 ? finden(nr) : nullptr;
    // The person is looked up before the action is judged, so "3004711" with a known 4711 reports
    // "Nicht erkannt" together with the name.
    if (!p) {
        s.meldung = QStringLiteral("Nicht gefunden");
        return s;
    }
    s.name = p->name();
    if (aktion != 100 && aktion != 200) {
        s.meldung = QStringLiteral("Nicht erkannt");
        return s;
    }
    // buchen() returns its error text or nothing, so an empty message is what marks the scan as
    // booked.
    s.meldung = buchen(aktion == 100 ? kKommt : kGeht, nr);
    s.gebucht = s.meldung.isEmpty();
    return s;
}

std::optional<QString> Stempeluhr::fertigungsschein(qint64 nr) {
    if (!prod_)
        return std::nullopt;
    // The order number is bound as text here, while taetigkeit() binds its number as an integer.
    const auto r = prod_->abfrage(QStringLiteral("SELECT fatbezeichnung FROM tblfertauftrag WHERE fatauftragnr = ?nr"),
                                  {{QStringLiteral("nr"), QString::number(nr)}});
    if (!r || r->empty())
        return std::nullopt;
    return fremdText(r->front().value(QStringLiteral("fatbezeichnung")));
}

std::optional<QString> Stempeluhr::taetigkeit(qint64 nr) {
    if (!prod_)
        return std::nullopt;
    const auto r = prod_->abfrage(QStringLiteral("SELECT taebezeich FROM tbltaetigkeit WHERE taetaetnr = ?nr"), {{QStringLiteral("nr"), nr}});
    if (!r || r->empty())
        return std::nullopt;
    return fremdText(r->front().value(QStringLiteral("taebezeich")));
}

}  // namespace mivo::time::imports
