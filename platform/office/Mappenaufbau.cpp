/*
 * Edits the sheet list of an XLSX package held in memory, by searching and replacing in the XML
 * text of its parts, so the rest of that text stays as it is. A sheet hangs on three entries: the
 * <sheet> element in the workbook, the relationship its r:id names and the content type of its
 * part; einfuegen() writes them together with the part. Sheets are addressed by their position
 * among the <sheet> elements, counted from 0, so an insertion shifts the indices behind it.
 */
#include "platform/office/Mappenaufbau.h"

#include <QRegularExpression>

#include <functional>

namespace mivo::officefile {

namespace {

const QString kWorkbook = QStringLiteral("xl/workbook.xml");
const QString kWorkbookRels = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString kTypes = QStringLiteral("[Content_Types].xml");
const QString kSheetType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString kSheetRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");

// A missing part reads as empty text, in which the searches below simply find nothing.
QString text(const Paket& p, const QString& teil) {
    const QByteArray* b = p.teil(teil);
    return b ? QString::fromUtf8(*b) : QString();
}

// The name must follow a blank or the start, so a search for "Id" does not hit "sheetId". The
// value comes back as written, entities included; a missing attribute gives an empty string.
QString attribut(const QString& element, const QString& name) {
    const QRegularExpression re(QStringLiteral(R"re((?:^|\s)%1="([^"]*)")re").arg(QRegularExpression::escape(name)));
    return re.match(element).captured(1);
}

// Also turns the double quote into an entity, which values need as they are put between double
// quotes.
QString escape(const QString& t) { return t.toHtmlEscaped(); }

struct Eintrag {
    QString element;  // the whole <sheet .../>
    // Position and length in the QString, not in its UTF-8 bytes; they hold only until that text
    // is changed.
    qsizetype start, laenge;
};

std::vector<Eintrag> sheetElemente(const QString& wb) {
    // The blank after "sheet" keeps the enclosing <sheets> out.
    static const QRegularExpression re(QStringLiteral(R"re(<sheet\s[^>]*/>)re"));
    std::vector<Eintrag> aus;
    for (QRegularExpressionMatchIterator it = re.globalMatch(wb); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        aus.push_back({m.captured(0), m.capturedStart(), m.capturedLength()});
    }
    return aus;
}

// Follows a relationship id to the name of a part. Targets with a leading slash count from the
// package root, others from xl/: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give
// "xl/worksheets/sheet1.xml". An unknown id gives an empty string.
QString ziel(const Paket& p, const QString& rid) {
    static const QRegularExpression re(QStringLiteral(R"re(<Relationship\s[^>]*/>)re"));
    for (QRegularExpressionMatchIterator it = re.globalMatch(text(p, kWorkbookRels)); it.hasNext();) {
        const QString r = it.next().captured(0);
        if (attribut(r, QStringLiteral("Id")) == rid) {
            const QString t = attribut(r, QStringLiteral("Target"));
            return t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
        }
    }
    return {};
}

// Rewrites the <sheet> element at `index` through `aendern` and stores the workbook again. An
// index out of range changes nothing and is not reported.
void elementErsetzen(Paket& p, int index, const std::function<QString(QString)>& aendern) {
    QString wb = text(p, kWorkbook);
    const std::vector<Eintrag> e = sheetElemente(wb);
    if (index < 0 || index >= int(e.size()))
        return;
    const Eintrag& x = e[std::size_t(index)];
    wb.replace(x.start, x.laenge, aendern(x.element));
    p.setzen(kWorkbook, wb.toUtf8());
}

QString attributSetzen(QString element, const QString& name, const QString& wert) {
    const QRegularExpression re(QStringLiteral(R"re(\s%1="[^"]*")re").arg(QRegularExpression::escape(name)));
    const QString neu = QStringLiteral(" %1=\"%2\"").arg(name, escape(wert));
    if (re.match(element).hasMatch())
        return element.replace(re, neu);
    // A new attribute goes before the closing "/>", two characters from the end; sheetElemente()
    // returns only elements that end so.
    return element.insert(element.size() - 2, neu);
}

// A new worksheet part with its relation, content type and <sheet> entry after `nach` (-1: at the end).
int einfuegen(Paket& p, const QString& name, const QByteArray& inhalt, int nach) {
    // Takes the first free number, so no existing part is overwritten: beside sheet1 and sheet3
    // the new one is sheet2. The number says nothing about the sheet's position.
    int nr = 1;
    while (p.teil(QStringLiteral("xl/worksheets/sheet%1.xml").arg(nr)))
        ++nr;
    const QString teil = QStringLiteral("xl/worksheets/sheet%1.xml").arg(nr);
    p.setzen(teil, inhalt);
    QString rels = text(p, kWorkbookRels);
    // Ids with their own prefix stay clear of the usual rId1, rId2. The closing quote in the
    // search keeps rIdB1 from being found in rIdB12.
    int rid = 1;
    while (rels.contains(QStringLiteral("Id=\"rIdB%1\"").arg(rid)))
        ++rid;
    const QString id = QStringLiteral("rIdB%1").arg(rid);
    rels.replace(QStringLiteral("</Relationships>"), QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"worksheets/sheet%3.xml\"/></Relationships>")
                                                          .arg(id, kSheetRel)
                                                          .arg(nr));
    p.setzen(kWorkbookRels, rels.toUtf8());
    QString typen = text(p, kTypes);
    typen.replace(QStringLiteral("</Types>"),
                  QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/></Types>").arg(teil, kSheetType));
    p.setzen(kTypes, typen.toUtf8());
    QString wb = text(p, kWorkbook);
    const std::vector<Eintrag> e = sheetElemente(wb);
    // One above the highest sheetId in use, as these must be unique in the workbook: 1, 2 and 7
    // lead to 8.
    int sheetId = 1;
    for (const Eintrag& x : e)
        sheetId = std::max(sheetId, attribut(x.element, QStringLiteral("sheetId")).toInt() + 1);
    const QString element = QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"%3\"/>").arg(escape(name)).arg(sheetId).arg(id);
    int index;
    // With three sheets, `nach` = 0 inserts behind the first and returns 1; -1 or 3 appends and
    // returns 3. The positions in `e` still fit, because `wb` has not been changed since they were
    // read.
    if (nach >= 0 && nach < int(e.size())) {
        wb.insert(e[std::size_t(nach)].start + e[std::size_t(nach)].laenge, element);
        index = nach + 1;
    } else {
        wb.replace(QStringLiteral("</sheets>"), element + QStringLiteral("</sheets>"));
        index = int(e.size());
    }
    p.setzen(kWorkbook, wb.toUtf8());
    return index;
}

}  // namespace

// Lists the sheets in tab order, so a place in the result is the index the other functions take.
// `pfad` is empty when the relationship is missing.
std::vector<Blattangabe> blaetter(const Paket& mappe) {
    std::vector<Blattangabe> aus;
    for (const Eintrag& e : sheetElemente(text(mappe, kWorkbook)))
        aus.push_back({attribut(e.element, QStringLiteral("name")).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                       ziel(mappe, attribut(e.element, QStringLiteral("r:id"))), attribut(e.element, QStringLiteral("state")) == u"hidden"});
    return aus;
}

// Without an activeTab the capture is empty and toInt() gives 0, the first sheet, which is also
// the format's default.
int aktivesBlatt(const Paket& mappe) {
    static const QRegularExpression re(QStringLiteral(R"re(<workbookView\b[^>]*\bactiveTab="(\d+)")re"));
    return re.match(text(mappe, kWorkbook)).captured(1).toInt();
}

// Ignores case, as spreadsheets do when they compare sheet names; -1 when none fits.
int blattNach(const Paket& mappe, const QString& name) {
    const std::vector<Blattangabe> b = blaetter(mappe);
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int blattKopieren(Paket& mappe, int von, const QString& name, int nach) {
    const std::vector<Blattangabe> b = blaetter(mappe);
    if (von < 0 || von >= int(b.size()) || !mappe.teil(b[std::size_t(von)].pfad))
        return -1;
    // The copy is not the selected tab: only one sheet of a workbook may be.
    QByteArray inhalt = *mappe.teil(b[std::size_t(von)].pfad);
    // `inhalt` is a separate copy, so the source sheet keeps its selection.
    inhalt.replace(" tabSelected=\"1\"", "");
    return einfuegen(mappe, name, inhalt, nach);
}

int blattAnlegen(Paket& mappe, const QString& name) {
    return einfuegen(mappe, name,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetData/></worksheet>",
                     -1);
}

void blattUmbenennen(Paket& mappe, int index, const QString& name) {
    elementErsetzen(mappe, index, [&](QString e) { return attributSetzen(e, QStringLiteral("name"), name); });
}

// The element keeps its place, so the indices of the other sheets stay valid.
void blattVerstecken(Paket& mappe, int index) {
    elementErsetzen(mappe, index, [&](QString e) { return attributSetzen(e, QStringLiteral("state"), QStringLiteral("hidden")); });
}

void aktivesBlattSetzen(Paket& mappe, int index) {
    QString wb = text(mappe, kWorkbook);
    // The lazy first group leaves a slash before the ">" to the second, so both the self-closed
    // and the open form get their own ending back.
    static const QRegularExpression re(QStringLiteral(R"re((<workbookView\b[^>]*?)(/?>))re"));
    const QRegularExpressionMatch m = re.match(wb);
    if (!m.hasMatch())
        return;
    QString view = m.captured(1);
    // firstSheet goes too, so the tab bar does not start scrolled to a position that belonged to
    // the old view.
    static const QRegularExpression tab(QStringLiteral(R"re(\s(activeTab|firstSheet)="\d+")re"));
    view.remove(tab);
    view += QStringLiteral(" activeTab=\"%1\"").arg(index);
    wb.replace(m.capturedStart(), m.capturedLength(), view + m.captured(2));
    mappe.setzen(kWorkbook, wb.toUtf8());
    // The selected tab follows the active sheet.
    const std::vector<Blattangabe> b = blaetter(mappe);
    for (std::size_t i = 0; i < b.size(); ++i)
        if (QByteArray* s = mappe.teil(b[i].pfad)) {
            // Cleared on every sheet first and then set on one. The blank after "<sheetView" keeps
            // the enclosing <sheetViews> from matching; a sheet without a view gets no mark.
            s->replace(" tabSelected=\"1\"", "");
            if (int(i) == index)
                s->replace("<sheetView ", "<sheetView tabSelected=\"1\" ");
        }
}

// The calculation chain lists the cells with formulas and no longer fits once cells or sheets have
// moved; the spreadsheet rebuilds it. Its relationship and content type go with it, or they would
// point to a part that is gone.
void neuBerechnenBeimLaden(Paket& mappe) {
    std::erase_if(mappe.teile, [](const auto& t) { return t.first == u"xl/calcChain.xml"; });
    QString rels = text(mappe, kWorkbookRels);
    static const QRegularExpression kette(QStringLiteral(R"re(<Relationship\s[^>]*calcChain[^>]*/>)re"));
    rels.remove(kette);
    mappe.setzen(kWorkbookRels, rels.toUtf8());
    QString typen = text(mappe, kTypes);
    static const QRegularExpression kettenTyp(QStringLiteral(R"re(<Override\s[^>]*calcChain[^>]*/>)re"));
    typen.remove(kettenTyp);
    mappe.setzen(kTypes, typen.toUtf8());
    QString wb = text(mappe, kWorkbook);
    static const QRegularExpression calc(QStringLiteral(R"re(<calcPr\b[^>]*/>)re"));
    // An existing calcPr is replaced whole, its other attributes included; otherwise one is added
    // at the end of the workbook.
    if (calc.match(wb).hasMatch())
        wb.replace(calc, QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/>"));
    else
        wb.replace(QStringLiteral("</workbook>"), QStringLiteral("<calcPr fullCalcOnLoad=\"1\"/></workbook>"));
    mappe.setzen(kWorkbook, wb.toUtf8());
}

}  // namespace mivo::officefile
