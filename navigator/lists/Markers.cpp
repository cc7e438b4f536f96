/*
 * Decides how the marker columns of a list look: the header from column name and type code, the
 * cell picture from these plus the value. Both functions test the column name first, then rules
 * for particular types, and end in a general fallback, so a special case usually needs a matching
 * branch in each. They read settings and labels from the context passed in and run no query.
 * Pictures are returned as file names; "leer.bmp" and an empty string both stand for a cell that
 * shows nothing.
 */
#include "navigator/lists/Markers.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>

namespace mivo::navigator::lists {

namespace {

const QString kRed = QStringLiteral("kugel2.bmp");
const QString kGreen = QStringLiteral("kugel1.bmp");
const QString kYellow = QStringLiteral("kugel4a.bmp");
const QString kEmpty = QStringLiteral("leer.bmp");
const QString kStop = QStringLiteral("stop16x16.bmp");

bool isGuarantee(int t) { return t == 8000 || t == 8010 || t == 8020; }
bool oneOf(int t, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), t) != types.end(); }
// VFP's EMPTY(): false, 0, blank text and the empty date.
bool empty(const QVariant& v) {
    // Comes before the type switch so that a null of whatever type counts as empty.
    if (v.isNull() || !v.isValid())
        return true;
    switch (v.typeId()) {
    case QMetaType::Bool: return !v.toBool();
    case QMetaType::QString: return v.toString().trimmed().isEmpty();
    case QMetaType::QDate: return !v.toDate().isValid();
    // Numbers end up here, so 0 and 0.0 are empty.
    default: return v.toDouble() == 0;
    }
}
// A null value converts to false and therefore shows red, not an empty cell.
QString redGreen(const QVariant& v) { return v.toBool() ? kGreen : kRed; }
// Maps 2 to green and 1 to yellow; all other values, null included, give red.
QString threeBalls(const QVariant& v) {
    const int n = v.toInt();
    return n == 2 ? kGreen : n == 1 ? kYellow : kRed;
}
QString emptyOr(const QVariant& v, const QString& picture) { return v.toBool() ? picture : kEmpty; }
// Number of a p column, -1 for other names.
int pNumber(const QString& name) {
    // Leaves room for one or two digits after the p, which keeps longer column names that start
    // with p out of the conversion.
    if (name.size() < 2 || name.size() > 3 || !name.startsWith(u'p', Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int n = name.mid(1).toInt(&ok);
    // toInt accepts a sign, so "p+5" would pass as 5 without the last test. "p19" gives 19, while
    // "p20" and "p-1" give -1.
    return ok && n >= 0 && n <= 19 && !name.mid(1).startsWith(u'+') ? n : -1;
}
bool freeMarker(const QString& name) { return name.size() == 2 && name.startsWith(u'x', Qt::CaseInsensitive); }

// The milestone number a guarantee list shows in a p column (p5 is the attachment column).
int milestoneOf(int p) {
    // The index is the column number and 0 means no milestone. Since p5 is skipped, later columns
    // are shifted by one: p4 shows milestone 4, p6 shows 5 and p11 shows 10. The range check below
    // also catches the -1 of pNumber.
    static const int byColumn[] = {0, 1, 2, 3, 4, 0, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0, 0, 0};
    return p >= 0 && p < 20 ? byColumn[p] : 0;
}
// Planning display slot of a p column (U1–U5).
int planningSlotOf(int p) {
    // The slots do not follow the column numbers: p5 and p7 lie between them and keep their
    // general meaning, so p6 is slot 3 and p8 is slot 4. The result counts from 1, and 0 means no
    // slot.
    switch (p) {
    case 3: return 1;
    case 4: return 2;
    case 6: return 3;
    case 8: return 4;
    case 9: return 5;
    default: return 0;
    }
}

// One header shared by all the listed type codes for column p. The two texts are read as UTF-8,
// and the flags can be left out of an entry when they are false.
struct TypeHeader {
    int p;
    std::vector<int> types;
    const char* text;
    const char* toolTip;
    bool symbol = false;
    bool resizable = false;
};

// Headers per type code; the milestone and planning-group columns are worked out apart.
const std::vector<TypeHeader>& typeHeaders() {
    // The search takes the first entry that matches both column and type, so a second entry for
    // the same pair would have no effect. A pair without an entry gets its header from
    // generalHeader.
    static const std::vector<TypeHeader> table = {
        {0, {1}, "0", "Hängemappe", true},
        {1, {8, -508}, "A", "Anwesenheit"},
        {1, {65, -65, -165}, "BE", "Abzug berechtigt"},
        {1, {11}, "KP", "Kaufmännische Prüfung"},
        {1, {9}, "TM", "Technische Machbarkeit"},
        {1, {2, 61, 62}, "KalkOK", "Kalkulation abgeschlossen"},
        {1, {-9011}, "T1", "1 bis 5 erledigt"},
        {1, {1996}, "M1S", "Motor 1 Status", false, true},
        {1, {4041}, "EP", "eingeplant"},
        {1, {10}, "*", "Angebot verschickt", true},
        {1, {13}, "*", "Rechnung per Email versenden", true},
        {1, {1991}, "*", "Ticket per E-Mail versendet", true},
        {1, {17}, "angef.", ""},
        {1, {14}, "Frei", ""},
        {1, {32, -71}, "B", "bezahlt"},
        {1, {12}, "VS", "Bestellung versandt"},
        {1, {2012}, "VS", "versandt"},
        {1, {40}, "F", "Fertigungsfreigabe"},
        {1, {1}, "\u00B9", "Termin wurde vereinbart", true},
        {2, {-508}, "B", "Anmeldung an Auftrag"},
        {2, {11}, "TP", "Technische Prüfung"},
        {2, {1996}, "M2S", "Motor 2 Status", false, true},
        {2, {9}, "IB", "in Bearbeitung"},
        {2, {10}, "NE", "Nachfassen erfolgt"},
        {2, {14}, "V", "Ware versendet"},
        {2, {-9011}, "T2", "6 bis 8 erledigt"},
        {2, {17}, "Preis", ""},
        {2, {13, 9013, 51}, "Bez.", "vollständig bezahlt"},
        {2, {12}, "GP", "Geprüft"},
        {2, {40}, "E", "in Woche eingeplant"},
        {2, {1}, "AF", "Anfrage liegt vor"},
        {2, {32, -71}, "F", "Zur Zahlung freigegeben"},
        {3, {12, 2012}, "GS", "Gutschrift erwartet"},
        {3, {13, 9013}, "SP", "Rechnung wurde gedruckt und gesperrt"},
        {3, {1}, "AU", "aktive Aufträge liegen vor"},
        {3, {32, -71}, "TP", "Technische Prüfung erfolgt"},
        {4, {1996}, "M3S", "Motor 3 Status", false, true},
        {4, {11, 41, 666}, "BS", "Bestellungen"},
        {4, {1}, "AN", "aktive Angebote liegen vor"},
        {4, {12}, "UB", "berechnet"},
        {4, {10}, "PA", "Preise angefragt"},
        {4, {32, -71}, "KP", "Kaufmännische Prüfung erfolgt"},
        {6, {11, 41, 666}, "WE", "Wareneingang komplett"},
        {6, {10}, "PE", "Preise erhalten"},
        {6, {12, 19, 112, 119, 4012, 5012}, "F", "Freigabe"},
        {7, {12}, "MA", "Mahnstatus"},
        {8, {11}, "AB", "Auftragsbestätigung gedruckt"},
        {8, {10}, "AN", "Angebot gedruckt"},
        {9, {12}, "ZE", "Zeugnis erhalten"},
        {9, {11}, "AU", "Auftrag gedruckt"},
        {10, {11}, "VF", "Vorfertigung erfolgt"},
        {10, {1}, "S", "Gesperrt"},
        {10, {12}, "M", "Bestellung in Folge von Mangel"},
        {11, {11, 2011}, "F", "Fertigung abgeschlossen"},
        {12, {11}, "QS", "QS erfolgt"},
        {12, {2011}, "P", "Geplant"},
        {13, {11}, "LS", "Lieferschein komplett erstellt"},
        {14, {11}, "RG", "Rechnung komplett erstellt"},
        {15, {11}, "FAB", "Übergabe an Trutops erfolgt"},
        {16, {11}, "G", "Alles gepackt"},
        {17, {11}, "FG", "Fertigungsauftrag gedruckt"},
        {19, {11}, "VB", "Vorkasse bezahlt"},
    };
    return table;
}

// The header of a p column when the type has no entry of its own.
MarkerHeader generalHeader(int p, const MarkerContext& c) {
    MarkerHeader h;
    const int t = c.typeCode;
    switch (p) {
    case 0: h.text = QStringLiteral("0"); h.symbolFont = true; h.toolTip = QStringLiteral("Hängemappe"); break;
    case 3:
        // The short header is cut from the caption itself: a caption "Kosten" would give "KO",
        // with the full word as tool tip. An empty caption leaves both empty.
        h.text = c.costCoverCaption.left(2).toUpper();
        h.toolTip = c.costCoverCaption;
        break;
    case 4: h.text = QStringLiteral("KS"); h.toolTip = QStringLiteral("Konstruktion"); break;
    case 5:
        if (t == 1) {
            h.text = QStringLiteral("O");
            h.symbolFont = true;
            h.toolTip = QStringLiteral("Wiedervorlage");
        } else {
            h.picture = QStringLiteral("klammer3.bmp");
            h.toolTip = QStringLiteral("Anhang");
        }
        break;
    case 7:
        if (t == 40) {
            h.text = QStringLiteral("B");
            h.toolTip = QStringLiteral("bestellt");
        } else {
            // No text is set here, so outside planning this column has a tool tip but a blank
            // header.
            h.toolTip = QStringLiteral("weitere Liefertermine");
        }
        break;
    case 19: h.text = QStringLiteral("VB"); h.toolTip = QStringLiteral("Vorkasse bezahlt"); break;
    default: break;
    }
    return h;
}

}  // namespace

bool isMarkerColumn(const QString& name) {
    const QString n = name.toLower();
    // sortierung and tendenz match as prefixes, so a column such as "sortierung2" is a marker too;
    // the other names must match as a whole. markerHeader and markerPicture use the same tests,
    // and a new kind of name has to be added to all three.
    return n == u"f" || n == u"farbe" || n.startsWith(QStringLiteral("sortierung")) || n.startsWith(QStringLiteral("tendenz")) ||
           pNumber(n) >= 0 || freeMarker(n);
}

// Each branch returns as soon as it applies, so the order is the precedence: fixed names, free
// markers, p18, milestones, planning slots, the delivery state, the table and last the general
// header. What a branch does not set keeps the defaults of MarkerHeader, a column 16 wide with
// pictures in its cells.
MarkerHeader markerHeader(const QString& column, const MarkerContext& c) {
    const QString n = column.toLower();
    const int t = c.typeCode;
    MarkerHeader h;
    if (n == u"f") {
        h.toolTip = QStringLiteral("Farbe");
        h.image = false;
        h.width = -1;
        return h;
    }
    if (n == u"farbe") {
        h.image = false;
        h.width = -1;
        h.keepCaption = true;
        return h;
    }
    if (n.startsWith(QStringLiteral("sortierung"))) {
        h.text = QStringLiteral("\u00F4");
        h.symbolFont = true;
        h.toolTip = QStringLiteral("Sortierung");
        h.width = 18;
        return h;
    }
    if (n.startsWith(QStringLiteral("tendenz")))
        return h;
    if (freeMarker(n)) {
        // Settings keys are case-sensitive, so the column name goes in as upper case: x1 in a list
        // of type 12 reads "Kugeln/X1_12_kurzbezeichnung". The hash is read directly because
        // setting() would turn a missing label into "0".
        const QString key = QStringLiteral("Kugeln/%1_%2_").arg(column.toUpper()).arg(t);
        h.text = c.settings.value(key + QStringLiteral("kurzbezeichnung"));
        h.toolTip = c.settings.value(key + QStringLiteral("langbezeichnung"));
        return h;
    }
    const int p = pNumber(n);
    if (p == 18) {
        // With the setting on, p18 is a marker with red and green balls; otherwise it is an
        // ordinary column that keeps its caption, width and text. markerPicture tests the same
        // setting, so header and cells stay in step.
        if (c.setting(QStringLiteral("toblin_din")) == u"1") {
            h.text = QStringLiteral("DIN");
            h.toolTip = QStringLiteral("DIN Norm");
        } else {
            h.image = false;
            h.width = -1;
            h.keepCaption = true;
        }
        return h;
    }
    // Has to come before the general header, which would otherwise label p3 with the cost-cover
    // caption and p4 as "KS" in guarantee lists. p5 has no milestone and passes on to the
    // attachment header.
    if (isGuarantee(t) && milestoneOf(p) > 0) {
        const int m = milestoneOf(p) - 1;
        h.text = c.milestoneLabels[std::size_t(m)];
        h.toolTip = c.milestoneCaptions[std::size_t(m)];
        return h;
    }
    if (t == 40 && planningSlotOf(p) > 0) {
        const QString& group = c.planningGroups[std::size_t(planningSlotOf(p) - 1)];
        h.text = QStringLiteral("U%1").arg(planningSlotOf(p));
        h.toolTip = group;
        if (group.isEmpty())
            h.width = 0;  // no group in this slot: the column is hidden, not shown without a header
        return h;
    }
    // The delivery state of orders has a column of its own, beside the defect marker p10.
    if (t == 12 && p == 12 && c.setting(QStringLiteral("einkaufTeilAusweisen")) == u"1") {
        h.text = h.toolTip = QStringLiteral("Lieferstatus");
        return h;
    }
    for (const TypeHeader& e : typeHeaders())
        if (e.p == p && std::find(e.types.begin(), e.types.end(), t) != e.types.end()) {
            h.text = QString::fromUtf8(e.text);
            h.toolTip = QString::fromUtf8(e.toolTip);
            h.symbolFont = e.symbol;
            h.resizable = e.resizable;
            return h;
        }
    return generalHeader(p, c);
}

// Looks the name up after trimming and lower-casing it, first among the states both columns can
// show, then among those of the presence column. "Image11 " gives schicht1.bmp with presenceColumn
// set, but the red ball without it.
QString attendancePicture(const QString& imageName, bool presenceColumn) {
    static const QHash<QString, QString> both = {
        {QStringLiteral("image1"), kRed},
        {QStringLiteral("image2"), kGreen},
        {QStringLiteral("image3"), QStringLiteral("kugel3.bmp")},
        {QStringLiteral("image4"), QStringLiteral("kugel4.bmp")},
        {QStringLiteral("image5"), QStringLiteral("kugel5.bmp")},
        {QStringLiteral("image6"), QStringLiteral("kugel6.bmp")},
        {QStringLiteral("zzzimage6"), QStringLiteral("kugel6.bmp")},
        {QStringLiteral("image7"), QStringLiteral("kugel7.bmp")},
    };
    static const QHash<QString, QString> presenceOnly = {
        {QStringLiteral("image10"), QStringLiteral("montage.bmp")},
        {QStringLiteral("image11"), QStringLiteral("schicht1.bmp")},
        {QStringLiteral("image12"), QStringLiteral("schicht2.bmp")},
        {QStringLiteral("image13"), QStringLiteral("montage2.bmp")},
        {QStringLiteral("image14"), QStringLiteral("kugel10.bmp")},
        {QStringLiteral("image118"), QStringLiteral("kugel8.bmp")},
    };
    const QString key = imageName.trimmed().toLower();
    if (const auto it = both.constFind(key); it != both.constEnd())
        return *it;
    if (presenceColumn)
        if (const auto it = presenceOnly.constFind(key); it != presenceOnly.constEnd())
            return *it;
    return kRed;  // empty, or a state without an image of this column
}

QString markerPicture(const QString& column, const QVariant& v, const MarkerContext& c) {
    const QString n = column.toLower();
    const int t = c.typeCode;
    if (n == u"f" || n == u"farbe")
        return {};
    // The test is for null, not for zero: an entry with sort value 0 counts as sorted and gets the
    // dark symbol, one without a value the pale one.
    if (n.startsWith(QStringLiteral("sortierung")))
        return v.isNull() ? QStringLiteral("sort2.bmp") : QStringLiteral("sort.bmp");
    if (n.startsWith(QStringLiteral("tendenz"))) {
        const QString s = v.toString().trimmed();
        // Whatever is neither "+" nor "=", blank text included, shows the red arrow down.
        return s == u"+" ? QStringLiteral("gruenpfeil.bmp") : s == u"=" ? QStringLiteral("blaupfeil.bmp") : QStringLiteral("rotpfeil.bmp");
    }
    if (freeMarker(n))
        return redGreen(v);
    const int p = pNumber(n);
    if (p < 0)
        return {};
    // Comes before the switch because the cases there give the same columns other meanings.
    // Milestone 6 sits in p7, for example, and would be drawn as a plus sign instead of a red or
    // green ball.
    if (isGuarantee(t) && milestoneOf(p) > 0)
        return redGreen(v);
    switch (p) {
    case 0: return v.toBool() ? QStringLiteral("folder.bmp") : kEmpty;
    case 1:
        // The value is an image name here, not a yes or no, so it must not reach redGreen.
        if (t == 8 || t == -508)
            return attendancePicture(v.toString(), true);
        if (t == 1996)
            return threeBalls(v);
        if (oneOf(t, {10, 13, 1991}))
            return emptyOr(v, QStringLiteral("mail16x16.bmp"));
        if (t == 1)
            return emptyOr(v, QStringLiteral("imgclockwhite2.bmp"));
        return redGreen(v);
    case 2:
        if (t == -508)
            return attendancePicture(v.toString(), false);
        return t == 1996 ? threeBalls(v) : redGreen(v);
    case 3:
    case 4:
        // Cases 3 and 4 share their code, so the rules for a single column test p as well.
        if (p == 3 && oneOf(t, {12, 2012}))
            return emptyOr(v, QStringLiteral("euro.bmp"));
        if (p == 4 && t == 1996)
            return threeBalls(v);
        if (oneOf(t, {32, -71})) {  // 1 check due, 2 done, 3 no check
            const int s = v.toInt();
            return s == 1 ? kRed : s == 2 ? kGreen : QString();
        }
        return redGreen(v);
    case 5:
        if (!v.toBool())
            return kEmpty;
        return t == 1 ? QStringLiteral("flagge.bmp") : QStringLiteral("klammer.bmp");
    case 7:
        // Lists of type 12 read the value as a number, and anything but 0 is yellow. The other
        // types go through empty(), which also handles dates and text: a valid date gives a green
        // ball in planning and a plus sign elsewhere.
        if (t == 12)
            return v.toInt() == 0 ? kEmpty : kYellow;
        if (empty(v))
            return kEmpty;
        return t == 40 ? kGreen : QStringLiteral("plus.bmp");
    case 9:
        if (t == 12) {
            // State 4 is the half green, half orange ball. State 1, null and unknown numbers show
            // nothing rather than red.
            switch (v.toInt()) {
            case 4: return QStringLiteral("kugel1x.bmp");
            case 3: return kGreen;
            case 2: return kRed;
            default: return kEmpty;
            }
        }
        return redGreen(v);
    case 10:
        if (t == 1)
            return emptyOr(v, kStop);
        // A missing setting reads as "0" and leads to the usual red and green balls. With any
        // other value, a set marker is blue and an unset one has no picture.
        if (t == 12 && c.setting(QStringLiteral("Bestell_Kugel_blau")) != u"0")
            return v.toBool() ? QStringLiteral("blueball.bmp") : QString();
        return redGreen(v);
    case 11:
    case 12:
        if (p == 12 && t == 12 && c.setting(QStringLiteral("einkaufTeilAusweisen")) == u"1") {
            const int s = v.toInt();
            // Everything except 1 and 2 is green, so null and 0 are green too, unlike in
            // threeBalls, where they are red.
            return s == 1 ? kRed : s == 2 ? kYellow : kGreen;
        }
        return t == 1 ? emptyOr(v, kStop) : redGreen(v);
    case 13:
    case 14: return threeBalls(v);
    case 18: return c.setting(QStringLiteral("toblin_din")) == u"1" ? redGreen(v) : QString();
    case 19: {
        const int s = v.toInt();
        // Values other than 1 and 2 give no picture, so null does not appear as red.
        return s == 1 ? kRed : s == 2 ? kGreen : QString();
    }
    // Reached by p6, p8 and p15 to p17, which are plain yes or no markers in all types except for
    // the milestones handled above.
    default: return redGreen(v);
    }
}

std::vector<LegendButton> legendButtons(int typeCode) {
    // Converts the literals from UTF-8, which the umlauts in the captions need, and keeps their
    // order, which is the order of the buttons.
    auto list = [](std::initializer_list<std::pair<const char*, const char*>> items) {
        std::vector<LegendButton> out;
        for (const auto& [caption, picture] : items)
            out.push_back({QString::fromUtf8(caption), QString::fromUtf8(picture)});
        return out;
    };
    if (typeCode == -43)
        return list({{"Liefertermin überschritten", "stop16x16.bmp"},
                     {"Sollzeit überschritten", "lightred.bmp"},
                     {"Schnellschuss", "lightblue.bmp"},
                     {"Eingeplant", "grey.bmp"},
                     {"Arbeitsschritt begonnen", "green.bmp"}});
    // The pictures are names that attendancePicture also returns, so a changed picture there has
    // to be changed here as well. These ten entries already fill the limit stated for the legend.
    if (typeCode == -508)
        return list({{"Nicht angem.", "kugel2.bmp"},
                     {"Angemeldet", "kugel1.bmp"},
                     {"Abgemeldet", "kugel3.bmp"},
                     {"Krank", "kugel4.bmp"},
                     {"Urlaub", "kugel5.bmp"},
                     {"Überstundenabbau", "kugel10.bmp"},
                     {"Schule", "kugel7.bmp"},
                     {"Keine Zeiterf.", "kugel6.bmp"},
                     {"Montage", "montage.bmp"},
                     {"Schichtdienst", "schicht1.bmp"}});
    // Other lists have no legend, which the caller sees as an empty vector.
    return {};
}

}  // namespace mivo::navigator::lists
