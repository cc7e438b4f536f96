#include "office/documents/Seriendruckvorlage.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace mivo::office::documents {

namespace {

const QString kWordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

QString unlesbar(const QString& befehl) {
    return QStringLiteral("Das Seriendruckfeld „%1“ lässt sich nicht lesen.").arg(befehl.simplified());
}

QString beschaedigtesTeil(const QString& teil) {
    return QStringLiteral("Die Vorlage ist beschädigt (%1 lässt sich nicht lesen).").arg(teil);
}

QString esc(const QString& s) { return s.toHtmlEscaped(); }

// A text range of the part to be replaced.
struct Ersetzung {
    qint64 anfang = 0, ende = 0;
    QString text;
};

QString anwenden(QString xml, std::vector<Ersetzung> ersetzungen) {
    std::sort(ersetzungen.begin(), ersetzungen.end(), [](const Ersetzung& a, const Ersetzung& b) { return a.anfang > b.anfang; });
    for (const Ersetzung& e : ersetzungen)
        xml.replace(e.anfang, e.ende - e.anfang, e.text);
    return xml;
}

// The column of a MERGEFIELD instruction ("MERGEFIELD Name \* MERGEFORMAT", the name possibly
// quoted); empty when the instruction is no merge field, nullopt when it names no column.
std::optional<QString> feldname(const QString& befehl) {
    const QString b = befehl.trimmed();
    static const QString kMerge = QStringLiteral("MERGEFIELD");
    if (!b.startsWith(kMerge, Qt::CaseInsensitive) || (b.size() > kMerge.size() && !b.at(kMerge.size()).isSpace()))
        return QString();
    const QString rest = b.mid(kMerge.size()).trimmed();
    QString name;
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype zu = rest.indexOf(QLatin1Char('"'), 1);
        if (zu < 0)
            return std::nullopt;
        name = rest.mid(1, zu - 1).trimmed();
    } else {
        name = rest.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    }
    if (name.isEmpty() || name.startsWith(QLatin1Char('\\')))
        return std::nullopt;
    return name;
}

QVariant wertVon(const QVariantMap& zeile, const QString& name) {
    for (auto it = zeile.begin(); it != zeile.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString alsText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    if (v.typeId() == QMetaType::Double)
        return QLocale(QLocale::German).toString(v.toDouble(), 'f', -1);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    return v.toString();
}

QStringList zeilen(const QString& wert) { return wert.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))); }

// Reads XML token by token and knows where each token stands in the text, so that parts of it
// can be replaced in place.
class Tokenleser {
public:
    explicit Tokenleser(const QString& xml) : xml_(xml), r_(xml) {}
    QXmlStreamReader& leser() { return r_; }
    // The next token; false once the reader is at its end.
    bool weiter() {
        if (r_.atEnd())
            return false;
        r_.readNext();
        anfang_ = ende_;
        ende_ = r_.characterOffset();
        // The reader's offset after a text token already lies past the '<' of the next tag, so a
        // tag's start is found from its end: a tag holds no other '<'.
        if (r_.isStartElement() || r_.isEndElement()) {
            const qsizetype lt = xml_.lastIndexOf(QLatin1Char('<'), ende_ - 1);
            if (lt >= 0)
                anfang_ = lt;
        }
        return true;
    }
    qint64 anfang() const { return anfang_; }
    qint64 ende() const { return ende_; }

private:
    const QString xml_;
    QXmlStreamReader r_;
    qint64 anfang_ = 0, ende_ = 0;
};

QString pfx(const QString& prefix) { return prefix.isEmpty() ? QString() : prefix + QLatin1Char(':'); }

// ---- DOCX ----

// One run of the part with what it holds, in order.
struct Lauf {
    qint64 anfang = 0, ende = 0;
    QString rPr, prefix;
    struct Ereignis {
        enum Art { Beginn, Trenner, Ende, Befehl, Text } art;
        QString text;
    };
    std::vector<Ereignis> ereignisse;
};

struct Einfachfeld {
    qint64 anfang = 0, ende = 0;
    QString befehl, rPr, prefix;
};

struct Feld {
    QString name;
    std::size_t von = 0, bis = 0;  // runs of the field, both included
    QString rPr;
};

struct DocxTeil {
    std::vector<Lauf> laeufe;
    std::vector<Einfachfeld> einfache;
    std::vector<Feld> felder;  // complex merge fields
    std::vector<std::pair<qint64, QString>> namenEinfach;  // position, name, for the order
};

std::optional<DocxTeil> docxLesen(const QString& xml, const QString& teilname, QString& fehler) {
    DocxTeil t;
    Tokenleser leser(xml);
    QXmlStreamReader& r = leser.leser();
    int tiefe = 0, laufTiefe = -1, einfachTiefe = -1, rprTiefe = -1;
    qint64 rprAnfang = 0;
    Lauf lauf;
    Einfachfeld einfach;
    enum { Nichts, InBefehl, InText } sammeln = Nichts;
    QString gesammelt;
    while (leser.weiter()) {
        const qint64 anfang = leser.anfang(), ende = leser.ende();
        if (r.isStartElement()) {
            ++tiefe;
            const bool w = r.namespaceUri() == kWordNs;
            const auto name = r.name();
            if (w && name == u"fldSimple" && einfachTiefe < 0 && laufTiefe < 0) {
                einfach = Einfachfeld{anfang, 0, r.attributes().value(kWordNs, QStringLiteral("instr")).toString(), {}, r.prefix().toString()};
                einfachTiefe = tiefe;
            } else if (w && name == u"r" && laufTiefe < 0) {
                lauf = Lauf{anfang, 0, {}, r.prefix().toString(), {}};
                laufTiefe = tiefe;
            } else if (laufTiefe > 0 && w && name == u"rPr" && tiefe == laufTiefe + 1) {
                rprAnfang = anfang;
                rprTiefe = tiefe;
            } else if (laufTiefe > 0 && w && name == u"fldChar") {
                const QString art = r.attributes().value(kWordNs, QStringLiteral("fldCharType")).toString();
                if (art == u"begin")
                    lauf.ereignisse.push_back({Lauf::Ereignis::Beginn, {}});
                else if (art == u"separate")
                    lauf.ereignisse.push_back({Lauf::Ereignis::Trenner, {}});
                else if (art == u"end")
                    lauf.ereignisse.push_back({Lauf::Ereignis::Ende, {}});
            } else if (laufTiefe > 0 && w && name == u"instrText") {
                sammeln = InBefehl;
                gesammelt.clear();
            } else if (laufTiefe > 0 && w && name == u"t") {
                sammeln = InText;
                gesammelt.clear();
            }
        } else if (r.isCharacters()) {
            if (sammeln != Nichts)
                gesammelt += r.text();
        } else if (r.isEndElement()) {
            const bool w = r.namespaceUri() == kWordNs;
            const auto name = r.name();
            if (sammeln != Nichts && w && (name == u"instrText" || name == u"t")) {
                lauf.ereignisse.push_back({sammeln == InBefehl ? Lauf::Ereignis::Befehl : Lauf::Ereignis::Text, gesammelt});
                sammeln = Nichts;
            } else if (tiefe == rprTiefe) {
                lauf.rPr = xml.mid(rprAnfang, ende - rprAnfang);
                rprTiefe = -1;
            } else if (tiefe == laufTiefe) {
                lauf.ende = ende;
                laufTiefe = -1;
                if (einfachTiefe > 0) {
                    if (einfach.rPr.isEmpty())
                        einfach.rPr = lauf.rPr;
                } else {
                    t.laeufe.push_back(std::move(lauf));
                }
            } else if (tiefe == einfachTiefe) {
                einfach.ende = ende;
                einfachTiefe = -1;
                t.einfache.push_back(einfach);
            }
            --tiefe;
        }
    }
    if (r.hasError()) {
        fehler = beschaedigtesTeil(teilname);
        return std::nullopt;
    }
    // Complex fields: begin, instruction, separator, result, end; possibly over many runs and
    // paragraphs. Only the outermost fields count; merge fields nested in others stay as they are.
    int feldtiefe = 0;
    bool imBefehl = false;
    QString befehl;
    Feld f;
    for (std::size_t i = 0; i < t.laeufe.size(); ++i) {
        for (const Lauf::Ereignis& e : t.laeufe[i].ereignisse) {
            switch (e.art) {
            case Lauf::Ereignis::Beginn:
                if (++feldtiefe == 1) {
                    f = Feld{{}, i, i, {}};
                    befehl.clear();
                    imBefehl = true;
                }
                break;
            case Lauf::Ereignis::Befehl:
                if (feldtiefe == 1 && imBefehl)
                    befehl += e.text;
                break;
            case Lauf::Ereignis::Trenner:
                if (feldtiefe == 1)
                    imBefehl = false;
                break;
            case Lauf::Ereignis::Text:
                if (feldtiefe == 1 && !imBefehl && f.rPr.isEmpty())
                    f.rPr = t.laeufe[i].rPr;
                break;
            case Lauf::Ereignis::Ende:
                if (feldtiefe == 0) {
                    fehler = unlesbar(QStringLiteral("Feldende ohne Feldanfang"));
                    return std::nullopt;
                }
                if (--feldtiefe == 0) {
                    const std::optional<QString> name = feldname(befehl);
                    if (!name) {
                        fehler = unlesbar(befehl);
                        return std::nullopt;
                    }
                    if (!name->isEmpty()) {
                        f.name = *name;
                        f.bis = i;
                        if (f.rPr.isEmpty())
                            f.rPr = t.laeufe[f.von].rPr;
                        t.felder.push_back(f);
                    }
                    imBefehl = false;
                }
                break;
            }
        }
    }
    if (feldtiefe != 0) {
        fehler = unlesbar(befehl.isEmpty() ? QStringLiteral("Feld ohne Ende") : befehl);
        return std::nullopt;
    }
    for (const Einfachfeld& e : t.einfache) {
        const std::optional<QString> name = feldname(e.befehl);
        if (!name) {
            fehler = unlesbar(e.befehl);
            return std::nullopt;
        }
    }
    return t;
}

QString docxWert(const QString& prefix, const QString& rPr, const QString& wert) {
    const QString p = pfx(prefix);
    QStringList teile;
    for (const QString& z : zeilen(wert))
        teile << QStringLiteral("<%1t xml:space=\"preserve\">%2</%1t>").arg(p, esc(z));
    return QStringLiteral("<%1r>%2%3</%1r>").arg(p, rPr, teile.join(QStringLiteral("<%1br/>").arg(p)));
}

bool docxTeil(const QString& name) {
    static const QRegularExpression kopfFuss(QStringLiteral("^word/(header|footer)\\d*\\.xml$"));
    return name == u"word/document.xml" || kopfFuss.match(name).hasMatch();
}

bool odtTeil(const QString& name) { return name == u"content.xml" || name == u"styles.xml"; }

// ---- ODT ----

struct OdtFeld {
    qint64 anfang = 0, ende = 0;
    QString name, prefix;
};

std::optional<std::vector<OdtFeld>> odtLesen(const QString& xml, const QString& teilname, QString& fehler) {
    std::vector<OdtFeld> felder;
    Tokenleser leser(xml);
    QXmlStreamReader& r = leser.leser();
    int tiefe = 0, feldTiefe = -1;
    OdtFeld f;
    while (leser.weiter()) {
        const qint64 anfang = leser.anfang(), ende = leser.ende();
        if (r.isStartElement()) {
            ++tiefe;
            if (feldTiefe < 0 && r.namespaceUri() == kTextNs && r.name() == u"database-display") {
                const QString name = r.attributes().value(kTextNs, QStringLiteral("column-name")).toString().trimmed();
                if (name.isEmpty()) {
                    fehler = unlesbar(QStringLiteral("Datenbankfeld ohne Spaltennamen"));
                    return std::nullopt;
                }
                f = OdtFeld{anfang, 0, name, r.prefix().toString()};
                feldTiefe = tiefe;
            }
        } else if (r.isEndElement()) {
            if (tiefe == feldTiefe) {
                f.ende = ende;
                felder.push_back(f);
                feldTiefe = -1;
            }
            --tiefe;
        }
    }
    if (r.hasError()) {
        fehler = beschaedigtesTeil(teilname);
        return std::nullopt;
    }
    return felder;
}

QString odtWert(const QString& prefix, const QString& wert) {
    QStringList teile;
    for (const QString& z : zeilen(wert))
        teile << esc(z);
    return teile.join(QStringLiteral("<%1line-break/>").arg(pfx(prefix)));
}

void einmal(QStringList& namen, const QString& name) {
    for (const QString& n : namen)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return;
    namen << name;
}

}  // namespace

std::optional<Seriendruckvorlage> vorlageLesen(const QString& datei, QString& fehler) {
    std::optional<officefile::Paket> paket = officefile::paketLesen(datei, fehler);
    if (!paket)
        return std::nullopt;
    Seriendruckvorlage v;
    v.paket = std::move(*paket);
    if (v.paket.teil(QStringLiteral("word/document.xml"))) {
        v.art = Vorlagenart::Docx;
        v.endung = QStringLiteral(".docx");
    } else if (v.paket.teil(QStringLiteral("content.xml"))) {
        v.art = Vorlagenart::Odt;
        v.endung = QStringLiteral(".odt");
    } else {
        fehler = QStringLiteral("Die Datei „%1“ ist kein Textdokument (DOCX oder ODT).").arg(QFileInfo(datei).fileName());
        return std::nullopt;
    }
    return v;
}

Seriendruckvorlage leereVorlage(Vorlagenart art) {
    Seriendruckvorlage v;
    v.art = art;
    if (art == Vorlagenart::Docx) {
        v.endung = QStringLiteral(".docx");
        v.paket.setzen(QStringLiteral("[Content_Types].xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/word/document.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
        v.paket.setzen(QStringLiteral("_rels/.rels"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                       "Target=\"word/document.xml\"/></Relationships>");
        v.paket.setzen(QStringLiteral("word/document.xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p/>"
                       "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>");
    } else {
        v.endung = QStringLiteral(".odt");
        v.paket.setzen(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
        v.paket.setzen(QStringLiteral("META-INF/manifest.xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
                       "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                       "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>");
        v.paket.setzen(QStringLiteral("content.xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
                       "<office:body><office:text><text:p/></office:text></office:body></office:document-content>");
    }
    return v;
}

std::optional<QStringList> seriendruckfelder(const Seriendruckvorlage& v, QString& fehler) {
    QStringList namen;
    for (const auto& [name, inhalt] : v.paket.teile) {
        const QString xml = QString::fromUtf8(inhalt);
        if (v.art == Vorlagenart::Docx && docxTeil(name)) {
            const std::optional<DocxTeil> t = docxLesen(xml, name, fehler);
            if (!t)
                return std::nullopt;
            std::vector<std::pair<qint64, QString>> reihe;
            for (const Feld& f : t->felder)
                reihe.emplace_back(t->laeufe[f.von].anfang, f.name);
            for (const Einfachfeld& e : t->einfache)
                if (const std::optional<QString> n = feldname(e.befehl); n && !n->isEmpty())
                    reihe.emplace_back(e.anfang, *n);
            std::sort(reihe.begin(), reihe.end());
            for (const auto& [pos, n] : reihe)
                einmal(namen, n);
        } else if (v.art == Vorlagenart::Odt && odtTeil(name)) {
            const std::optional<std::vector<OdtFeld>> felder = odtLesen(xml, name, fehler);
            if (!felder)
                return std::nullopt;
            for (const OdtFeld& f : *felder)
                einmal(namen, f.name);
        }
    }
    return namen;
}

bool seriendruckFuellen(Seriendruckvorlage& v, const QVariantMap& zeile, QString& fehler) {
    // Every part is read first: a field that cannot be read changes nothing.
    std::vector<std::pair<QString, QByteArray>> neu;
    for (const auto& [name, inhalt] : v.paket.teile) {
        const QString xml = QString::fromUtf8(inhalt);
        std::vector<Ersetzung> ersetzungen;
        if (v.art == Vorlagenart::Docx && docxTeil(name)) {
            const std::optional<DocxTeil> t = docxLesen(xml, name, fehler);
            if (!t)
                return false;
            for (const Feld& f : t->felder) {
                const Lauf& erster = t->laeufe[f.von];
                ersetzungen.push_back({erster.anfang, erster.ende, docxWert(erster.prefix, f.rPr, alsText(wertVon(zeile, f.name)))});
                for (std::size_t i = f.von + 1; i <= f.bis; ++i)
                    ersetzungen.push_back({t->laeufe[i].anfang, t->laeufe[i].ende, QString()});
            }
            for (const Einfachfeld& e : t->einfache) {
                const std::optional<QString> n = feldname(e.befehl);
                if (n && !n->isEmpty())
                    ersetzungen.push_back({e.anfang, e.ende, docxWert(e.prefix, e.rPr, alsText(wertVon(zeile, *n)))});
            }
        } else if (v.art == Vorlagenart::Docx && name == u"word/settings.xml") {
            // The letter is no merge main document any more.
            static const QRegularExpression serie(QStringLiteral("<w:mailMerge\\b.*</w:mailMerge>|<w:mailMerge\\b[^>]*/>"),
                                                  QRegularExpression::DotMatchesEverythingOption);
            QString ohne = xml;
            ohne.remove(serie);
            if (ohne != xml)
                neu.emplace_back(name, ohne.toUtf8());
            continue;
        } else if (v.art == Vorlagenart::Odt && odtTeil(name)) {
            const std::optional<std::vector<OdtFeld>> felder = odtLesen(xml, name, fehler);
            if (!felder)
                return false;
            for (const OdtFeld& f : *felder)
                ersetzungen.push_back({f.anfang, f.ende, odtWert(f.prefix, alsText(wertVon(zeile, f.name)))});
        }
        if (!ersetzungen.empty())
            neu.emplace_back(name, anwenden(xml, std::move(ersetzungen)).toUtf8());
    }
    for (auto& [name, inhalt] : neu)
        v.paket.setzen(name, inhalt);
    return true;
}

bool seriendruckfeldEinfuegen(Seriendruckvorlage& v, const QString& name, QString& fehler) {
    const QString n = name.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('"')) || n.contains(QLatin1Char('<')) || n.contains(QLatin1Char('>'))) {
        fehler = QStringLiteral("Der Feldname „%1“ kann nicht eingefügt werden.").arg(name);
        return false;
    }
    const QString teilname = v.art == Vorlagenart::Docx ? QStringLiteral("word/document.xml") : QStringLiteral("content.xml");
    QByteArray* teil = v.paket.teil(teilname);
    if (!teil) {
        fehler = beschaedigtesTeil(teilname);
        return false;
    }
    const QString xml = QString::fromUtf8(*teil);
    // The place: before the body's section properties (DOCX) or at the end of the text (ODT).
    Tokenleser leser(xml);
    QXmlStreamReader& r = leser.leser();
    qint64 stelle = -1;
    QString prefix;
    int tiefe = 0, koerperTiefe = -1;
    while (leser.weiter()) {
        const qint64 anfang = leser.anfang();
        if (r.isStartElement()) {
            ++tiefe;
            if (v.art == Vorlagenart::Docx && r.namespaceUri() == kWordNs && r.name() == u"body") {
                koerperTiefe = tiefe;
                prefix = r.prefix().toString();
            } else if (v.art == Vorlagenart::Docx && tiefe == koerperTiefe + 1 && r.namespaceUri() == kWordNs && r.name() == u"sectPr") {
                stelle = anfang;
            } else if (v.art == Vorlagenart::Odt && r.namespaceUri() == kOfficeNs && r.name() == u"text") {
                koerperTiefe = tiefe;
            } else if (v.art == Vorlagenart::Odt && prefix.isEmpty() && r.namespaceUri() == kTextNs) {
                prefix = r.prefix().toString();
            }
        } else if (r.isEndElement()) {
            if (tiefe == koerperTiefe && stelle < 0)
                stelle = anfang;
            --tiefe;
        }
    }
    if (r.hasError() || stelle < 0) {
        fehler = beschaedigtesTeil(teilname);
        return false;
    }
    QString absatz;
    if (v.art == Vorlagenart::Docx) {
        const QString p = pfx(prefix);
        const QString befehl = n.contains(QLatin1Char(' ')) ? QStringLiteral(" MERGEFIELD \"%1\" ").arg(n) : QStringLiteral(" MERGEFIELD %1 ").arg(n);
        absatz = QStringLiteral("<%1p><%1r><%1fldChar %1fldCharType=\"begin\"/></%1r><%1r><%1instrText xml:space=\"preserve\">%2</%1instrText></%1r>"
                                "<%1r><%1fldChar %1fldCharType=\"separate\"/></%1r><%1r><%1t>«%3»</%1t></%1r>"
                                "<%1r><%1fldChar %1fldCharType=\"end\"/></%1r></%1p>")
                     .arg(p, esc(befehl), esc(n));
    } else {
        const QString p = pfx(prefix.isEmpty() ? QStringLiteral("text") : prefix);
        absatz = QStringLiteral("<%1p><%1database-display %1table-name=\"serbrief\" %1table-type=\"table\" %1database-name=\"serbrief\" "
                                "%1column-name=\"%2\">&lt;%2&gt;</%1database-display></%1p>")
                     .arg(p, esc(n));
    }
    QString neu = xml;
    neu.insert(stelle, absatz);
    *teil = neu.toUtf8();
    return true;
}

}  // namespace mivo::office::documents
