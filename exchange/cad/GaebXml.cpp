#include "exchange/cad/GaebXml.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <deque>
#include <utility>

namespace mivo::exchange::cad {

using sales::outside::AusschreibungsZeile;

namespace {

const QChar kCr = QLatin1Char('\r');

struct Kategorie {
    QString nummer, titel;
    int level = 0;
    bool geschrieben = false;
};

struct Position {
    QString teil, menge, einheit, kurz;
    std::deque<QString> absaetze, andereAbsaetze;
    bool detail = false;
};

// Texts gathered while an element is open: the element's whole text content.
struct Sammler {
    qsizetype tiefe;
    QString* ziel;
};

// Deeper than any bill of quantities nests (lots, titles, items and their texts): a file
// beyond it is hostile or broken and is not followed down.
constexpr qsizetype kTiefe = 256;

class Leser {
public:
    Leser(QIODevice& quelle, const QString& datei) : x_(&quelle), datei_(datei) {}

    GaebLesung lesen() {
        while (!x_.atEnd()) {
            switch (x_.readNext()) {
            case QXmlStreamReader::StartElement: anfang(); break;
            case QXmlStreamReader::EndElement: ende(); break;
            case QXmlStreamReader::Characters:
                for (const Sammler& s : sammler_)
                    *s.ziel += x_.text();
                break;
            default: break;
            }
        }
        if (x_.hasError()) {
            GaebLesung f;
            f.fehler = gaebUnlesbar(datei_, QStringLiteral("GAEB-XML"), x_.lineNumber(),
                                    QStringLiteral("Spalte %1: %2").arg(x_.columnNumber()).arg(grund()));
            return f;
        }
        seite_ += QStringLiteral("</body></html>");
        e_.seite = std::exchange(seite_, QString());
        return std::move(e_);
    }

private:
    // Why the parser stopped, in German: its own texts are English.
    QString grund() const {
        switch (x_.error()) {
        case QXmlStreamReader::CustomError: return x_.errorString();
        case QXmlStreamReader::PrematureEndOfDocumentError: return QStringLiteral("die Datei endet vor dem Ende des Dokuments, sie ist unvollständig");
        case QXmlStreamReader::UnexpectedElementError: return QStringLiteral("ein Element an einer Stelle, an der keines stehen darf");
        default: return QStringLiteral("kein wohlgeformtes XML oder eine falsche Zeichenkodierung");
        }
    }

    bool in(const char* name) const {
        for (const QString& p : pfad_)
            if (p == QLatin1String(name))
                return true;
        return false;
    }
    bool elternIst(const char* name) const { return pfad_.size() >= 2 && pfad_[pfad_.size() - 2] == QLatin1String(name); }
    void sammeln(QString* ziel) {
        ziel->clear();
        sammler_.push_back({pfad_.size(), ziel});
    }

    void anfang() {
        const QString name = x_.name().toString();
        pfad_.push_back(name);
        const qsizetype tiefe = pfad_.size();
        if (tiefe > kTiefe) {
            x_.raiseError(QStringLiteral("die Elemente sind tiefer als %1 Stufen verschachtelt").arg(kTiefe));
            return;
        }
        if (tiefe == 3 && pfad_[1] == QLatin1String("PrjInfo")) {
            prjInfo_.push_back({name, QString()});
            sammeln(&prjInfo_.back().second);
        } else if (tiefe == 3 && pfad_[1] == QLatin1String("Award") && name == QLatin1String("DP")) {
            sammeln(&phase_);
        } else if (in("Award") && elternIst("AwardInfo") && (name == QLatin1String("Cat") || name == QLatin1String("Cur") ||
                                                             name == QLatin1String("CurLbl") || name == QLatin1String("CurLb"))) {
            vergabe_.push_back({name, QString()});
            sammeln(&vergabe_.back().second);
        } else if (in("AddText") && !zusatzFertig_ && (name == QLatin1String("OutlineAddText") || name == QLatin1String("DetailAddText"))) {
            sammeln(name == QLatin1String("OutlineAddText") ? &zusatz_.first : &zusatz_.second);
            zusatzGesehen_ = true;
        } else if (elternIst("BoQInfo") && name != QLatin1String("Ctlg")) {
            boqInfo_.push_back({name, QString()});
            sammeln(&boqInfo_.back().second);
        } else if (name == QLatin1String("BoQBody") && elternIst("BoQ")) {
            lvBeginn();
        } else if (name == QLatin1String("BoQCtgy") && lv_) {
            if (!kategorien_.empty())
                schreiben(kategorien_.back());
            Kategorie k;
            const QString teil = x_.attributes().value(QStringLiteral("RNoPart")).toString().trimmed();
            const Kategorie* eltern = kategorien_.empty() ? nullptr : &kategorien_.back();
            k.nummer = (eltern ? eltern->nummer : QString()) + teil + QLatin1Char('.');
            k.level = eltern ? eltern->level + 1 : 1;
            kategorien_.push_back(k);
        } else if (name == QLatin1String("LblTx") && elternIst("BoQCtgy") && !kategorien_.empty()) {
            sammeln(&kategorien_.back().titel);
        } else if (name == QLatin1String("Item") && lv_) {
            if (!kategorien_.empty())
                schreiben(kategorien_.back());
            pos_ = Position{};
            pos_.teil = x_.attributes().value(QStringLiteral("RNoPart")).toString().trimmed();
            inPosition_ = true;
        } else if (inPosition_ && name == QLatin1String("Qty") && pos_.menge.isEmpty() && elternIst("Item")) {
            sammeln(&pos_.menge);
        } else if (inPosition_ && name == QLatin1String("QU") && pos_.einheit.isEmpty() && elternIst("Item")) {
            sammeln(&pos_.einheit);
        } else if (inPosition_ && name == QLatin1String("TextOutlTxt") && pos_.kurz.isEmpty()) {
            sammeln(&pos_.kurz);
        } else if (inPosition_ && name == QLatin1String("p")) {
            const bool detail = in("DetailTxt");
            pos_.detail = pos_.detail || detail;
            std::deque<QString>& ziel = detail ? pos_.absaetze : pos_.andereAbsaetze;
            if (detail || !in("TextOutlTxt")) {
                ziel.push_back({});
                sammeln(&ziel.back());
            }
        } else if (lv_ && !inPosition_ && name == QLatin1String("Remark")) {
            inBemerkung_ = true;
            bemerkung_.clear();
            bemerkungOutl_ = false;
            bemerkungAbsaetze_.clear();
        } else if (inBemerkung_ && name == QLatin1String("OutlTxt") && !bemerkungOutl_) {
            bemerkungOutl_ = true;
            sammeln(&bemerkung_);
        } else if (inBemerkung_ && name == QLatin1String("p") && !in("OutlTxt")) {
            bemerkungAbsaetze_.push_back({});
            sammeln(&bemerkungAbsaetze_.back());
        }
    }

    void ende() {
        const qsizetype tiefe = pfad_.size();
        while (!sammler_.empty() && sammler_.back().tiefe == tiefe)
            sammler_.pop_back();
        const QString name = pfad_.back();
        if (name == QLatin1String("LblTx") && elternIst("BoQCtgy") && !kategorien_.empty()) {
            kategorien_.back().titel = kategorien_.back().titel.simplified();
            schreiben(kategorien_.back());
        } else if (name == QLatin1String("BoQCtgy") && lv_ && !kategorien_.empty()) {
            schreiben(kategorien_.back());
            kategorien_.pop_back();
        } else if (name == QLatin1String("Item") && inPosition_) {
            position();
            inPosition_ = false;
        } else if (name == QLatin1String("Remark") && inBemerkung_) {
            bemerkungZeilen_ += zeile({QString(), gaebHtml(bemerkung_.simplified()), {}, {}, {}, {}, {}});
            for (const QString& p : bemerkungAbsaetze_)
                if (!p.trimmed().isEmpty())
                    bemerkungZeilen_ += zeile({{}, {}, {}, {}, gaebHtml(p.trimmed()), {}, {}});
            inBemerkung_ = false;
        } else if (name == QLatin1String("BoQBody") && elternIst("BoQ")) {
            // The remarks stand before the categories: known only now, put in where the rows begin.
            seite_.insert(lvStelle_, bemerkungZeilen_);
            seite_ += QStringLiteral("</table>");
            bemerkungZeilen_.clear();
            lv_ = false;
        } else if (name == QLatin1String("PrjInfo") && tiefe == 2) {
            prjInfoSeite();
        } else if (name == QLatin1String("AddText") && zusatzGesehen_) {
            zusatzFertig_ = true;
        } else if (name == QLatin1String("BoQInfo")) {
            boqInfoSeite();
        } else if (name == QLatin1String("AwardInfo")) {
            vergabeSeite();
        }
        pfad_.pop_back();
    }

    static QString zeile(const QStringList& zellen) {
        QString z = QStringLiteral("<tr>");
        for (const QString& c : zellen)
            z += QStringLiteral("<td>") + c + QStringLiteral("</td>");
        return z + QStringLiteral("</tr>");
    }
    static QString ueberschrift(const QString& text) { return QStringLiteral("<hr><h3>") + text + QStringLiteral("</h3><hr>"); }

    void prjInfoSeite() {
        static const char* const labels[] = {"Name", "Bezeichnung", "Währung", "Bezeichnung der Währung", "Nebenangebot zulassen"};
        seite_ += ueberschrift(QStringLiteral("Informationen zum Projekt")) + QStringLiteral("<table border=\"1\">");
        for (std::size_t i = 0; i < prjInfo_.size(); ++i)
            seite_ += zeile({i < 5 ? QString::fromUtf8(labels[i]) : QString(), gaebHtml(prjInfo_[i].second.simplified())});
        seite_ += QStringLiteral("</table>");
    }

    void vergabeSeite() {
        seite_ += ueberschrift(QStringLiteral("Vergabe")) + QStringLiteral("<table border=\"1\">");
        seite_ += zeile({QStringLiteral("Datenaustauschphase:"), gaebHtml(phase_.simplified())});
        seite_ += zeile({QStringLiteral("Informationen zur Vergabe")});
        for (const auto& [name, wert] : vergabe_) {
            const QString label = name == QLatin1String("Cat")   ? QStringLiteral("Vergabeart:")
                                  : name == QLatin1String("Cur") ? QStringLiteral("Währung:")
                                                                 : QStringLiteral("Währungsbezeichnung:");
            seite_ += zeile({label, gaebHtml(wert.simplified())});
        }
        seite_ += QStringLiteral("</table>");
    }

    void boqInfoSeite() {
        if (zusatzGesehen_ && !zusatzSeite_) {
            seite_ += QStringLiteral("<table border=\"1\">") + zeile({gaebHtml(zusatz_.first.simplified()), gaebHtml(zusatz_.second.simplified())}) +
                      QStringLiteral("</table>");
            zusatzSeite_ = true;
        }
        auto wert = [&](const char* name) {
            for (const auto& [n, w] : boqInfo_)
                if (n == QLatin1String(name))
                    return gaebHtml(w.simplified());
            return QString();
        };
        seite_ += ueberschrift(QStringLiteral("Informationen zum LV")) + QStringLiteral("<table border=\"1\">");
        seite_ += zeile({QStringLiteral("Name:"), wert("Name")});
        seite_ += zeile({QStringLiteral("Bezeichnung:"), wert("LblBoQ")});
        seite_ += zeile({QStringLiteral("Nachtragsnummer:"), {}, {}, {}, {}});
        seite_ += zeile({QStringLiteral("Status des Nachtrages:"), {}, {}, {}, {}});
        seite_ += zeile({{}, {}, {}, {}, {}});
        seite_ += zeile({QStringLiteral("Kurz und Langtext:"), wert("OutlCompl")});
        seite_ += zeile({QStringLiteral("LV-Gliederung")});
        seite_ += zeile({QStringLiteral("Typ"), QStringLiteral("Bezeichnung"), QStringLiteral("Länge"), QStringLiteral("Numerisch"),
                         QStringLiteral("Ausrichtung")});
        for (const QStringList& z : std::initializer_list<QStringList>{
                 {QStringLiteral("LV-Bereich"), QStringLiteral("Titel"), QStringLiteral("2"), QStringLiteral("Nein")},
                 {QStringLiteral("Position"), {}, QStringLiteral("3"), QStringLiteral("Ja")},
                 {QStringLiteral("EP-Anteile")},
                 {QStringLiteral("Anzahl"), {}, QStringLiteral("2")},
                 {QStringLiteral("EP-Anzeil1"), {}, QStringLiteral("Material")},
                 {QStringLiteral("EP-Anzeil2"), {}, QStringLiteral("Lohn")},
                 {QStringLiteral("Bezeichnung der Zeiteinheit"), {}, QStringLiteral("Stunden;")},
                 {QStringLiteral("Katalogzuordnung:")},
                 {QStringLiteral("ID | Schlüssel: "), {}, QStringLiteral("|")}})
            seite_ += zeile(z);
        seite_ += QStringLiteral("</table>");
    }

    void lvBeginn() {
        lv_ = true;
        seite_ += ueberschrift(QStringLiteral("LEISTUNGSVERZEICHNIS")) + QStringLiteral("<table border=\"1\">");
        seite_ += zeile({QStringLiteral("Ordnungszahl"), QStringLiteral("Leistung"), QStringLiteral("Menge"), QStringLiteral("Einheit"),
                         QStringLiteral("Leistungsbeschreibung"), QStringLiteral("Einheitspreis"), QStringLiteral("Gesamtbetrag")});
        lvStelle_ = seite_.size();
    }

    // By name, so that another order of the project's children changes nothing.
    QString prjInfo(const char* name) const {
        for (const auto& [n, w] : prjInfo_)
            if (n == QLatin1String(name))
                return w.simplified();
        return {};
    }
    QString projektname() const { return prjInfo("NamePrj"); }
    QString prjLabel() const { return prjInfo("LblPrj"); }

    // The group row of a category once its title is known, before any of its children.
    void schreiben(Kategorie& k) {
        if (k.geschrieben)
            return;
        k.geschrieben = true;
        const Kategorie* eltern = nullptr;
        for (std::size_t i = 1; i < kategorien_.size(); ++i)
            if (&kategorien_[i] == &k)
                eltern = &kategorien_[i - 1];
        AusschreibungsZeile g;
        g.projekt = projektname().left(20);
        g.name = prjLabel();
        g.ordinal = k.nummer;
        g.kurztext = k.titel;
        g.eltern = eltern ? eltern->nummer : QString();
        g.bez = eltern ? eltern->titel : QString();
        g.level = k.level;
        g.gruppe = true;
        e_.ausschreibung.zeilen.push_back(g);
        seite_ += zeile({gaebHtml(k.nummer), QStringLiteral("<b>") + gaebHtml(k.titel) + QStringLiteral("</b>"), {}, {}, {}, {}});
    }

    void position() {
        const Kategorie* k = kategorien_.empty() ? nullptr : &kategorien_.back();
        AusschreibungsZeile p;
        p.projekt = projektname().left(20);
        p.name = prjLabel();
        p.ordinal = (k ? k->nummer : QString()) + pos_.teil + QLatin1Char('.');
        p.eltern = k ? k->nummer : QString();
        p.bez = k ? k->titel : QString();
        p.einheit = pos_.einheit.trimmed();
        p.menge = db::Decimal::parse(QStringView(pos_.menge.trimmed())).value_or(db::Decimal());
        p.kurztext = pos_.kurz.simplified();
        QStringList absaetze;
        for (const QString& a : pos_.detail ? pos_.absaetze : pos_.andereAbsaetze)
            absaetze << a.simplified();
        p.text = absaetze.join(kCr);
        p.auswahl = 1;
        p.level = k ? k->level + 1 : 1;
        e_.ausschreibung.zeilen.push_back(p);
        seite_ += zeile({gaebHtml(p.ordinal), QStringLiteral("<b>") + gaebHtml(p.kurztext) + QStringLiteral("</b>"),
                            gaebHtml(pos_.menge.trimmed()), gaebHtml(p.einheit), gaebHtml(absaetze.join(QLatin1Char(' '))), {}, {}});
    }

    QXmlStreamReader x_;
    QString datei_;
    GaebLesung e_;
    QString seite_ = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    QStringList pfad_;
    std::vector<Sammler> sammler_;
    std::deque<std::pair<QString, QString>> prjInfo_, vergabe_, boqInfo_;
    QString phase_;
    std::pair<QString, QString> zusatz_;
    bool zusatzGesehen_ = false, zusatzFertig_ = false, zusatzSeite_ = false;
    bool lv_ = false, inPosition_ = false, inBemerkung_ = false, bemerkungOutl_ = false;
    std::deque<Kategorie> kategorien_;  // references stay valid while texts are gathered
    Position pos_;
    QString bemerkung_;
    std::deque<QString> bemerkungAbsaetze_;
    QString bemerkungZeilen_;
    qsizetype lvStelle_ = 0;  // where the rows of the bill of quantities begin in the page
};

}  // namespace

GaebLesung gaebxml(QIODevice& quelle, const QString& datei) { return Leser(quelle, datei).lesen(); }

GaebLesung gaebxml(const QByteArray& inhalt, const QString& datei) {
    QBuffer b;
    b.setData(inhalt);
    b.open(QIODevice::ReadOnly);
    return gaebxml(b, datei);
}

}  // namespace mivo::exchange::cad
