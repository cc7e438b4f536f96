#include "sales/positions/editor/Seriennummern.h"

#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/positions/editor/Puffer.h"
#include "sales/positions/editor/Speicherlauf.h"
#include "schema/Fields.h"

#include <cmath>
#include <memory>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace S = F::seriennr;
namespace K = F::katzuordnung;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

constexpr int kSerienTyp = 5001;
constexpr int kFeldbreite = 50;  // adt_cser

// The global current key, restored when the action ends, whichever way.
class AktKeyWiederherstellen {
public:
    AktKeyWiederherstellen() : vorher_(frame::appContext().nav.akt_ckey) {}
    ~AktKeyWiederherstellen() { frame::appContext().nav.akt_ckey = vorher_; }
    AktKeyWiederherstellen(const AktKeyWiederherstellen&) = delete;
    AktKeyWiederherstellen& operator=(const AktKeyWiederherstellen&) = delete;

private:
    QString vorher_;
};

// One order of numbers, drawn by the save. Its cursors hold the rows of the last attempt: pending
// after a rolled-back save (taken back and drawn anew), committed once a save went through.
struct Anforderung {
    int anzahl = 0;
    QString ckey;
    qint64 katid = 0;
    QString serien, ordner;  // aliases
};
struct Anforderungen {
    std::vector<Anforderung> offen;
};

std::shared_ptr<Anforderungen> anforderungen(PositionEdit& edit, bool anlegen);

// Where the editor keeps its orders (one per editor, created with its first order).
std::map<const PositionEdit*, std::weak_ptr<Anforderungen>>& register_() {
    static std::map<const PositionEdit*, std::weak_ptr<Anforderungen>> r;
    return r;
}

void ziehen(PositionEdit& edit, Anforderungen& a) {
    db::DataSession& s = edit.session();
    db::Cursor& pos = edit.position();
    const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
    bool gezogen = false;
    for (auto it = a.offen.begin(); it != a.offen.end();) {
        db::Cursor& ser = s.openTable(n(S::kTable), it->serien, db::OpenSpec::none());
        db::Cursor& ord = s.openTable(n(K::kTable), it->ordner, db::OpenSpec::none());
        if (ser.rowCount() > 0 && !ser.hasPendingChanges() && !ord.hasPendingChanges()) {
            it = a.offen.erase(it);  // drawn and stored by an earlier save
            continue;
        }
        ser.revert();
        ord.revert();
        for (int i = 0; i < it->anzahl; ++i) {
            frame::NeueNummer args;
            args.ckey = it->ckey;
            args.lentguelt = true;
            // Inside the save's transaction: the counter is given back when the save rolls back.
            const QString nummer = frame::neue_nummer(edit.database(), args);
            if (nummer.isEmpty())
                throw Speicherabbruch{QStringLiteral("Für \"%1\" konnte keine Seriennummer gezogen werden; es wurde nichts "
                                                     "gespeichert.")
                                          .arg(it->ckey),
                                      frame::IconExclamation, QStringLiteral("mivo")};
            ser.appendWithDefaults();
            ser.setValue(n(S::ser_cser), db::Value(nummer));
            ser.setValue(n(S::ser_naufid), db::Value(pos.value(n(P::adt_naufid)).toInt()));
            ser.setValue(n(S::ser_nadtid), db::Value(adtid));
            ser.setValue(n(S::ser_nartid), db::Value(pos.value(n(P::adt_nartid2)).toInt()));
            if (it->katid != 0) {
                ord.appendWithDefaults();
                ord.setValue(n(K::akt_nzuord), db::Value(ser.id()));
                ord.setValue(n(K::akt_nkatid), db::Value(it->katid));
                ord.setValue(n(K::akt_nstatus), db::Value(kSerienTyp));
            }
        }
        gezogen = true;
        ++it;
    }
    if (gezogen)
        seriennummer(s, adtid);
}

std::shared_ptr<Anforderungen> anforderungen(PositionEdit& edit, bool anlegen) {
    auto& r = register_();
    if (auto it = r.find(&edit); it != r.end())
        if (auto a = it->second.lock())
            return a;
    if (!anlegen)
        return nullptr;
    auto a = std::make_shared<Anforderungen>();
    r[&edit] = a;
    // The editor owns its orders through its hook; they go with it.
    edit.imSpeichern.push_back([&edit, a] { ziehen(edit, *a); });
    return a;
}

// The folder chosen for the serial numbers with right 1 on its key, which becomes the current
// key; nothing (told) otherwise.
std::optional<std::pair<QString, qint64>> ordnerWaehlen(bool alteVerwaltung) {
    frame::appContext().nav.akt_ckey = QStringLiteral("SER1");
    const auto wahl = articles::dienst(positionDienste().eintragsOrdner, "ordner")(kSerienTyp);
    if (!wahl || wahl->first.trimmed().isEmpty()) {
        if (alteVerwaltung)
            frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::ButtonsOk | frame::IconStop);
        return std::nullopt;
    }
    frame::appContext().nav.akt_ckey = wahl->first;
    if (!frame::berechtigung(wahl->first, 1)) {
        if (alteVerwaltung)
            frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::ButtonsOk | frame::IconStop,
                              QStringLiteral("Keine Berechtigung"));
        else
            frame::basemsgbox(QStringLiteral("Für diesen Vorgang haben Sie keine Berechtigung!"),
                              frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return std::nullopt;
    }
    return wahl;
}

// The answer to "Wie viele Nummern sollen erstellt werden?": its whole part; nothing for Cancel
// or an empty answer, and a message for an answer that is no number from 1 to 10000.
std::optional<int> anzahlFragen(const Decimal& menge) {
    const QVariant antwort = frame::input(QStringLiteral("mivo"), QStringLiteral("Wie viele Nummern sollen erstellt werden?"),
                                          menge.normalized().toString());
    const QString text = antwort.toString().trimmed();
    if (!antwort.isValid() || text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double wert = QString(text).replace(u',', u'.').toDouble(&ok);
    if (!ok || wert < 1 || wert > 10000) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Anzahl zwischen 1 und 10000 ein."),
                              frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return std::nullopt;
    }
    return int(std::floor(wert));
}

}  // namespace

bool neueSeriennummern(PositionEdit& edit) {
    AktKeyWiederherstellen key;
    try {
        if (frame::gettestsetting(QStringLiteral("Alte Seriennummernverwaltung")).trimmed() == u"1") {
            const auto& formular = articles::dienst(positionDienste().seriennummerFormular, "Seriennummern");
            articles::dienst(positionDienste().eintragsOrdner, "ordner");
            if (!positionSpeichern(edit))
                return false;
            const auto wahl = ordnerWaehlen(true);
            if (!wahl)
                return false;
            const db::Cursor& pos = edit.position();
            formular(wahl->first, wahl->second, pos.value(n(P::adt_naufid)).toInt(), pos.value(n(P::adt_nid)).toInt());
            return true;
        }
        articles::dienst(positionDienste().eintragsOrdner, "ordner");
        const std::optional<int> anzahl = anzahlFragen(edit.position().value(n(P::adt_nmenge)).toDecimal());
        if (!anzahl)
            return false;
        const auto wahl = ordnerWaehlen(false);
        if (!wahl)
            return false;
        auto a = anforderungen(edit, true);
        const int folge = int(a->offen.size()) + 1 + int(edit.session().aliases().size());
        a->offen.push_back({*anzahl, wahl->first, wahl->second, QStringLiteral("%1_%2").arg(n(kNeueSeriennummern)).arg(folge),
                            QStringLiteral("%1_%2").arg(n(kNeueSerienOrdner)).arg(folge)});
        // "Abbrechen" drops what is not stored yet (the form clears these hooks after each cancel).
        edit.beimAbbrechen.push_back([a] { a->offen.clear(); });
        return true;
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return false;
    }
}

int offeneSeriennummern(const PositionEdit& edit) {
    auto a = anforderungen(const_cast<PositionEdit&>(edit), false);
    if (!a)
        return 0;
    int summe = 0;
    for (const Anforderung& x : a->offen) {
        const db::Cursor* c = const_cast<PositionEdit&>(edit).session().cursor(x.serien);
        if (!c || c->rowCount() == 0 || c->hasPendingChanges())
            summe += x.anzahl;
    }
    return summe;
}

void seriennummer(db::DataSession& session, qint64 adtid) {
    QStringList nummern;
    for (const qint64 id : puffer::mitWert(session, S::kTable, S::ser_nadtid, adtid)) {
        const QString nr = puffer::wert(session, S::kTable, id, S::ser_cser).toString().trimmed();
        if (!nr.isEmpty())
            nummern << nr;
    }
    // As many whole numbers as the field holds; a single longer one is cut.
    QString text;
    for (const QString& nr : nummern) {
        const QString laenger = text.isEmpty() ? nr : text + QStringLiteral(", ") + nr;
        if (laenger.size() > kFeldbreite) {
            if (text.isEmpty())
                text = nr.left(kFeldbreite);
            break;
        }
        text = laenger;
    }
    db::Cursor& pos = puffer::zeile(session, P::kTable, adtid);
    if (pos.value(n(P::adt_cser)).toString().trimmed() != text)
        pos.setValue(n(P::adt_cser), db::Value(text));
}

}  // namespace mivo::sales
