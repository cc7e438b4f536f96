#pragma once

#include "sales/projectcalc/Aufschlagkette.h"
#include "sales/projectcalc/Kalkulationsuebersicht.h"
#include "sales/projectcalc/Kostenzeilen.h"
#include "sales/projectcalc/ProjektkalkDienste.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::projectcalc {

// The buffers of the project calculation in its session.
inline const QString kPosition = QStringLiteral("auftragdetail");
inline const QString kArtikel = QStringLiteral("artikel");
inline const QString kZeilen = QStringLiteral("stueckliste");
inline const QString kKopf = QStringLiteral("auftrag");

// `positionk` (nid, naufid, ncopy, nrev): a calculation `nid`, a new one of project `naufid` in
// revision `nrev`, or with `ncopy` a copy of that calculation into the revision.
struct ProjektkalkAufruf {
    qint64 nid = 0;
    qint64 naufid = 0;
    qint64 ncopy = 0;
    int nrev = 0;
    bool nurLesen = false;  // the caller opens it read-only
};

enum class ProjektkalkOeffnung { Fehlgeschlagen, Offen, Kopiert };

struct Aufschlag {
    QString text;
    Decimal prozent;
};

// The project position editor without its window: one calculation of a project (a position of
// a document of kind 777) with its own calculation article (kind 4, `art_nadtid` = the
// position), whose lines are summed by cost type and raised by three surcharges. Works on the
// caller's session; `speichern` is the form's save of every buffer (default: one commit of the
// session, a failure told).
class Projektkalkulation {
public:
    explicit Projektkalkulation(db::DataSession& session, std::function<bool()> speichern = {});

    ProjektkalkOeffnung oeffnen(const ProjektkalkAufruf& aufruf);

    db::DataSession& session() const { return session_; }
    db::Cursor& position() const;
    db::Cursor& artikel() const;
    db::Cursor& kopf() const;
    qint64 adtid() const { return adtid_; }
    qint64 naufid() const { return naufid_; }
    qint64 artnid() const { return artnid_; }
    qint64 kunde() const;
    bool lreadonly() const { return lreadonly_; }  // the project is locked
    // The form opened read-only for another reason (the record lock was not granted).
    void nurLesen() { lreadonly_ = true; }
    const QString& caption() const { return caption_; }

    bool speichern();

    // Tab "Kalkulation": saves, recalculates every line with the article's dimensions and
    // parameters, sums them and sets the calculated price `art_nvk` to the sales values' sum.
    // Nullopt when the save failed.
    std::optional<Kalkulationsuebersicht> kalkulieren();
    std::array<Aufschlag, 3> aufschlaege() const;
    // The chain over the calculated price; nullopt when a surcharge is 100 % or more.
    std::optional<Aufschlagkette> kette() const;
    bool preisGesperrt() const;  // `art_lvk`: the price comes from the formula

    // "Übernehmen": the final value into the position's `adt_nvk` and `adt_nvko`, saved.
    bool uebernehmen();
    // "Als Default speichern" (user 1): the three texts and percentages as the defaults of new
    // calculation articles.
    bool alsDefaultSpeichern();

    // "Kalkulation aus Materialerf.": the captured cost lines and, through the post-costing,
    // the hours of a project chosen by `projektWaehlen` (given the customer to limit it to, or
    // 0; returns the project id, 0 or less for none). Returns the lines added.
    int ausMaterialerfassung(const std::function<qint64(qint64 kunde)>& projektWaehlen,
                             const std::function<void(const QString&)>& meldung = {});
    // "Position Eingangsrechnung": one cost line chosen by `zeileWaehlen` (nullopt: cancelled).
    int ausEingangsrechnung(const std::function<std::optional<qint64>()>& zeileWaehlen);

    // The cost lines as lines of the calculation, each with its supplier's freight as one more
    // line per supplier; the k-th new line sorted after the highest present one. One commit.
    int materialUebernehmen(const std::vector<Kostenzeile>& zeilen, const std::function<void(const QString&)>& meldung = {});
    // One line per cost type with hours, priced at wage / hours, with the cost type's article.
    int stundenUebernehmen(const std::vector<KostenartStunden>& stunden);

    // "Text bearbeiten" done, and OK: an empty short designation becomes the long one's first line.
    void kurzbezeichnungErgaenzen();
    // OK's checks and steps before the save: a long designation, surcharges below 100 %, the
    // short designation, and the project's value and time into the buffered header. False
    // (told, nothing changed) when a check fails.
    bool okVorbereiten();
    // OK without a window: okVorbereiten() and one save.
    bool ok();

private:
    bool kopieren(qint64 quelle);
    bool kalkulationsartikel(qint64 quelleArtikel);
    void werkSetzen(qint64 aufid, int art);
    qint64 naechsteSortierung() const;
    void zeileAnhaengen(const std::function<void(db::Cursor&)>& fuellen, qint64& sort);

    db::DataSession& session_;
    std::function<bool()> speichern_;
    qint64 adtid_ = 0, naufid_ = 0, artnid_ = 0;
    bool lreadonly_ = false;
    QString caption_;
};

}  // namespace mivo::sales::projectcalc
