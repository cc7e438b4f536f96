/*
 * Turns the JSON text of a report template into a Layout or a German error message. readLayout
 * loads the file and derives the layout's name and folder from its path; parseLayout parses the
 * text and runs a Reader over the root object. The Reader works down from page, variables and
 * groups to bands, elements, fonts and expressions, passing along a text that says where it is,
 * for use in messages. The first mistake throws a Fault, which parseLayout catches, so no
 * half-read layout reaches a caller.
 */
#include "platform/report/Layout.h"

#include "platform/expr/ExprError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mivo::report {

namespace {

// Carries the message without the template's name; parseLayout puts the name in front. It stays
// inside this source file and must not leave parseLayout.
struct Fault {
    QString text;
};

// Its methods either return a finished value or throw a Fault, so callers within the class need no
// error checks between steps.
class Reader {
public:
    explicit Reader(QString name) : name_(std::move(name)) {}

    // A missing key, null and blank text all mean "no expression" and give an empty Expression,
    // unless the expression is required. Other JSON types are refused: a constant must be written
    // as the text "5", not as the number 5.
    expr::Expression compile(const QJsonValue& v, const QString& where, bool required = false) {
        if (v.isUndefined() || v.isNull()) {
            if (required)
                throw Fault{QStringLiteral("In %1 fehlt der Ausdruck.").arg(where)};
            return {};
        }
        if (!v.isString())
            throw Fault{QStringLiteral("Der Ausdruck in %1 muss ein Text sein.").arg(where)};
        const QString text = v.toString().trimmed();
        if (text.isEmpty()) {
            if (required)
                throw Fault{QStringLiteral("In %1 fehlt der Ausdruck.").arg(where)};
            return {};
        }
        try {
            return expr::Expression::compile(text);
        } catch (const expr::ExprError& e) {
            // Translated into a Fault because parseLayout catches no other type; the message gains
            // the expression's text and its place.
            throw Fault{QStringLiteral("Der Ausdruck „%1“ in %2 ist fehlerhaft: %3").arg(text, where, QString::fromUtf8(e.what()))};
        }
    }

    // Only a missing key gives the fallback, which is not range-checked itself. A null or a text
    // such as "12" is an error, and so is a negative number. With positive set, 0 is refused too:
    // a page width of 0 fails, while an x of 0 passes.
    double number(const QJsonObject& o, const char* key, double fallback, const QString& where, bool positive = false) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble() || (positive && v.toDouble() <= 0) || v.toDouble() < 0)
            throw Fault{QStringLiteral("„%1“ in %2 muss eine Zahl%3 sein.")
                            .arg(QLatin1String(key), where, positive ? QStringLiteral(" größer als 0") : QStringLiteral(" ab 0"))};
        return v.toDouble();
    }

    // Starts from the defaults of FontSpec. The size is checked strictly, but a family that is not
    // a text falls back to the default, and a style flag that is not a JSON boolean counts as
    // false.
    FontSpec font(const QJsonValue& v, const QString& where) {
        FontSpec f;
        if (v.isUndefined())
            return f;
        if (!v.isObject())
            throw Fault{QStringLiteral("Die Schrift in %1 muss ein Objekt sein.").arg(where)};
        const QJsonObject o = v.toObject();
        f.family = o.value(QLatin1String("family")).toString(f.family);
        f.size = number(o, "size", f.size, where, true);
        f.bold = o.value(QLatin1String("bold")).toBool();
        f.italic = o.value(QLatin1String("italic")).toBool();
        f.underline = o.value(QLatin1String("underline")).toBool();
        f.strikeOut = o.value(QLatin1String("strikeOut")).toBool();
        return f;
    }

    // The index counts from 0 and the message from 1, so index 0 is reported as "Element 1". Most
    // keys are read whatever the kind, and a faulty value there fails even if the kind has no use
    // for it.
    Element element(const QJsonValue& v, const QString& band, int index) {
        const QString where = QStringLiteral("Element %1 des Bereichs „%2“").arg(index + 1).arg(band);
        if (!v.isObject())
            throw Fault{QStringLiteral("%1 ist kein Objekt.").arg(where)};
        const QJsonObject o = v.toObject();
        static const QHash<QString, ElementKind> kinds{
            {QStringLiteral("label"), ElementKind::Label},   {QStringLiteral("field"), ElementKind::Field},
            {QStringLiteral("line"), ElementKind::Line},     {QStringLiteral("rect"), ElementKind::Rect},
            {QStringLiteral("image"), ElementKind::Image},   {QStringLiteral("richtext"), ElementKind::RichText},
            {QStringLiteral("subreport"), ElementKind::Subreport}};
        const QString type = o.value(QLatin1String("type")).toString();
        if (!kinds.contains(type))
            throw Fault{QStringLiteral("%1 hat die unbekannte Art „%2“.").arg(where, type)};
        Element e;
        e.kind = kinds.value(type);
        e.rect = QRectF(number(o, "x", 0, where), number(o, "y", 0, where), number(o, "width", 0, where),
                        number(o, "height", 0, where));
        e.text = o.value(QLatin1String("text")).toString();
        e.picture = o.value(QLatin1String("picture")).toString();
        e.font = font(o.value(QLatin1String("font")), where);
        // A missing alignment means left, which leaves the Element's initial value in place. The
        // words are case-sensitive, so "Center" is refused.
        const QString align = o.value(QLatin1String("align")).toString(QStringLiteral("left"));
        if (align == QLatin1String("center"))
            e.align = Align::Center;
        else if (align == QLatin1String("right"))
            e.align = Align::Right;
        else if (align != QLatin1String("left"))
            throw Fault{QStringLiteral("Die Ausrichtung „%1“ in %2 ist unbekannt (left, center, right).").arg(align, where)};
        e.stretch = o.value(QLatin1String("stretch")).toBool();
        e.printWhen = compile(o.value(QLatin1String("printWhen")), where);
        e.salesPrice = o.value(QLatin1String("salesPrice")).toBool();
        e.lineWidth = number(o, "lineWidth", 0.2, where);
        // The key's presence decides, not its content: an empty text or null makes an invalid
        // colour and is refused. A layout without a fill must leave the key out.
        if (o.contains(QLatin1String("fill"))) {
            e.fill = QColor(o.value(QLatin1String("fill")).toString());
            if (!e.fill.isValid())
                throw Fault{QStringLiteral("Die Füllfarbe in %1 ist ungültig.").arg(where)};
        }
        e.file = o.value(QLatin1String("file")).toString();
        // An image needs an expression only when it names no fixed file, so e.file has to be read
        // before this. For the other kinds the expression is optional, but one that is given is
        // still compiled and can fail.
        const bool needsExpression = e.kind == ElementKind::Field || e.kind == ElementKind::RichText ||
                                     (e.kind == ElementKind::Image && e.file.isEmpty());
        e.expression = compile(o.value(QLatin1String("expression")), where, needsExpression);
        if (e.kind == ElementKind::RichText) {
            // Read without number(), which would refuse negative angles. A value that is not a
            // number counts as 0.
            e.rotation = o.value(QLatin1String("rotation")).toDouble(0);
            e.fitToCanvas = compile(o.value(QLatin1String("fitToCanvas")), where);
            e.rotate180 = compile(o.value(QLatin1String("rotate180")), where);
        }
        // A subreport cannot do without its layout and its row set; the filter may be missing.
        if (e.kind == ElementKind::Subreport) {
            e.subreport = o.value(QLatin1String("layout")).toString();
            e.rowSet = o.value(QLatin1String("rows")).toString();
            if (e.subreport.isEmpty() || e.rowSet.isEmpty())
                throw Fault{QStringLiteral("%1 braucht „layout“ und „rows“.").arg(where)};
            e.filter = compile(o.value(QLatin1String("filter")), where);
        }
        // Lines are exempt because a vertical one has width 0; subreports are exempt as well. The
        // height is not checked for any kind.
        if ((e.kind == ElementKind::Field || e.kind == ElementKind::RichText || e.kind == ElementKind::Label ||
             e.kind == ElementKind::Image || e.kind == ElementKind::Rect) && e.rect.width() <= 0)
            throw Fault{QStringLiteral("%1 braucht eine Breite größer als 0.").arg(where)};
        return e;
    }

    // A missing band and an empty one differ: undefined or null returns the default Band, while {}
    // sets present and gives a band of height 0 without elements. Elements keep their order in the
    // array, and their position is not compared with the band's height.
    Band band(const QJsonValue& v, const QString& name) {
        Band b;
        if (v.isUndefined() || v.isNull())
            return b;
        if (!v.isObject())
            throw Fault{QStringLiteral("Der Bereich „%1“ ist kein Objekt.").arg(name)};
        const QJsonObject o = v.toObject();
        const QString where = QStringLiteral("Bereich „%1“").arg(name);
        b.present = true;
        b.height = number(o, "height", 0, where);
        b.stretch = o.value(QLatin1String("stretch")).toBool();
        b.printWhen = compile(o.value(QLatin1String("printWhen")), where);
        const QJsonArray elements = o.value(QLatin1String("elements")).toArray();
        for (int i = 0; i < elements.size(); ++i)
            b.elements.push_back(element(elements.at(i), name, i));
        return b;
    }

    // Variables are read before groups, so the group names they refer to can be checked only once
    // both lists are complete.
    Layout layout(const QJsonObject& root) {
        Layout l;
        const QJsonObject page = root.value(QLatin1String("page")).toObject();
        const QString pageWhere = QStringLiteral("der Seitenangabe");
        l.pageMm = QSizeF(number(page, "width", 210, pageWhere, true), number(page, "height", 297, pageWhere, true));
        // Swaps the sides only of an upright page: 210 x 297 becomes 297 x 210, while a page
        // already given as 297 x 210 stays as it is. This must come before the margin check, which
        // depends on the final sides.
        if (page.value(QLatin1String("orientation")).toString() == QLatin1String("landscape") && l.pageMm.width() < l.pageMm.height())
            l.pageMm.transpose();
        const QJsonObject m = page.value(QLatin1String("margins")).toObject();
        l.marginsMm = QMarginsF(number(m, "left", 15, pageWhere), number(m, "top", 15, pageWhere),
                                number(m, "right", 15, pageWhere), number(m, "bottom", 15, pageWhere));
        // With the defaults, 210 x 297 and margins of 15, a body of 180 x 267 is left. Margins
        // that use up a whole side are refused here.
        if (l.bodyWidth() <= 0 || l.pageMm.height() - l.marginsMm.top() - l.marginsMm.bottom() <= 0)
            throw Fault{QStringLiteral("Die Ränder sind größer als die Seite.")};
        for (const QJsonValue& r : root.value(QLatin1String("data")).toObject().value(QLatin1String("requires")).toArray())
            l.requiredNames << r.toString();

        static const QHash<QString, Calculation> calcs{
            {QStringLiteral("sum"), Calculation::Sum}, {QStringLiteral("count"), Calculation::Count},
            {QStringLiteral("avg"), Calculation::Avg}, {QStringLiteral("min"), Calculation::Min},
            {QStringLiteral("max"), Calculation::Max}};
        for (const QJsonValue& v : root.value(QLatin1String("variables")).toArray()) {
            const QJsonObject o = v.toObject();
            Variable var;
            var.name = o.value(QLatin1String("name")).toString();
            const QString where = QStringLiteral("der Variablen „%1“").arg(var.name);
            if (var.name.isEmpty())
                throw Fault{QStringLiteral("Eine Variable hat keinen Namen.")};
            const QString calc = o.value(QLatin1String("calculation")).toString(QStringLiteral("sum"));
            if (!calcs.contains(calc))
                throw Fault{QStringLiteral("Die Berechnung „%1“ %2 ist unbekannt (sum, count, avg, min, max).").arg(calc, where)};
            var.calculation = calcs.value(calc);
            // Only count can do without an expression; the other calculations need a value from
            // it.
            var.expression = compile(o.value(QLatin1String("expression")), where, var.calculation != Calculation::Count);
            const QString reset = o.value(QLatin1String("reset")).toString(QStringLiteral("report"));
            if (reset == QLatin1String("page"))
                var.reset = Reset::Page;
            else if (reset == QLatin1String("group")) {
                var.reset = Reset::Group;
                // Taken unchecked, since the groups are not read yet; the loop after them compares
                // the names.
                var.group = o.value(QLatin1String("group")).toString();
            } else if (reset != QLatin1String("report"))
                throw Fault{QStringLiteral("Der Neubeginn „%1“ %2 ist unbekannt (report, page, group).").arg(reset, where)};
            l.variables.push_back(std::move(var));
        }
        for (const QJsonValue& v : root.value(QLatin1String("groups")).toArray()) {
            const QJsonObject o = v.toObject();
            Group g;
            g.name = o.value(QLatin1String("name")).toString();
            if (g.name.isEmpty())
                throw Fault{QStringLiteral("Eine Gruppe hat keinen Namen.")};
            // The expression is required here, so a group without one is refused, while its header
            // and footer may both be missing.
            g.expression = compile(o.value(QLatin1String("expression")), QStringLiteral("der Gruppe „%1“").arg(g.name), true);
            g.header = band(o.value(QLatin1String("header")), g.name + QStringLiteral(" Kopf"));
            g.footer = band(o.value(QLatin1String("footer")), g.name + QStringLiteral(" Fuß"));
            g.newPage = o.value(QLatin1String("newPage")).toBool();
            g.keepTogether = o.value(QLatin1String("keepTogether")).toBool();
            l.groups.push_back(std::move(g));
        }
        // Names must match exactly, including case. A variable that resets on a group but names
        // none fails here too, because an empty name matches no group.
        for (const Variable& var : l.variables)
            if (var.reset == Reset::Group &&
                std::none_of(l.groups.begin(), l.groups.end(), [&](const Group& g) { return g.name == var.group; }))
                throw Fault{QStringLiteral("Die Variable „%1“ nennt die unbekannte Gruppe „%2“.").arg(var.name, var.group)};

        const QJsonObject bands = root.value(QLatin1String("bands")).toObject();
        static const QStringList known{QStringLiteral("title"), QStringLiteral("pageHeader"), QStringLiteral("columnHeader"),
                                       QStringLiteral("detail"), QStringLiteral("pageFooter"), QStringLiteral("summary")};
        // band() treats a missing band as allowed, so without this check a misspelt key such as
        // "pageheader" would drop the band without a word.
        for (const QString& key : bands.keys())
            if (!known.contains(key))
                throw Fault{QStringLiteral("Der Bereich „%1“ ist unbekannt.").arg(key)};
        l.title = band(bands.value(QLatin1String("title")), QStringLiteral("title"));
        l.pageHeader = band(bands.value(QLatin1String("pageHeader")), QStringLiteral("pageHeader"));
        l.columnHeader = band(bands.value(QLatin1String("columnHeader")), QStringLiteral("columnHeader"));
        l.detail = band(bands.value(QLatin1String("detail")), QStringLiteral("detail"));
        l.pageFooter = band(bands.value(QLatin1String("pageFooter")), QStringLiteral("pageFooter"));
        l.summary = band(bands.value(QLatin1String("summary")), QStringLiteral("summary"));
        // Page header, column header and page footer together must leave some height for rows.
        // With a body of 267, heights of 30, 10 and 20 leave 207; a sum of exactly 267 is refused.
        // Title, detail, summary and group bands are not part of this check.
        const double body = l.pageMm.height() - l.marginsMm.top() - l.marginsMm.bottom();
        if (l.pageHeader.height + l.columnHeader.height + l.pageFooter.height >= body)
            throw Fault{QStringLiteral("Seitenkopf und Seitenfuß lassen keinen Platz für Daten.")};
        return l;
    }

private:
    QString name_;
};

}  // namespace

// Lists the six fixed bands first, then header and footer of each group, so two groups give ten
// entries. Bands that are not present are included; callers have to look at present themselves.
// The pointers lead into this Layout and hold only while it stays in place and groups is not
// changed.
std::vector<const Band*> Layout::allBands() const {
    std::vector<const Band*> out{&title, &pageHeader, &columnHeader, &detail, &pageFooter, &summary};
    for (const Group& g : groups) {
        out.push_back(&g.header);
        out.push_back(&g.footer);
    }
    return out;
}

std::optional<Layout> parseLayout(const QByteArray& json, const QString& name, const QString& folder, QString& error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A null document means the text is not valid JSON, and the parser knows the position. Valid
    // JSON with an array at the top passes this test and is refused by the next one.
    if (doc.isNull()) {
        error = QStringLiteral("Die Berichtsvorlage „%1“ ist fehlerhaft: %2 (bei Zeichen %3).")
                    .arg(name, parseError.errorString())
                    .arg(parseError.offset);
        return std::nullopt;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("Die Berichtsvorlage „%1“ ist fehlerhaft: sie enthält kein Objekt.").arg(name);
        return std::nullopt;
    }
    try {
        Layout l = Reader(name).layout(doc.object());
        // The Reader sees only the JSON, so name and folder are added once it has succeeded.
        l.name = name;
        l.folder = folder;
        return l;
    } catch (const Fault& f) {
        error = QStringLiteral("Die Berichtsvorlage „%1“ ist fehlerhaft: %2").arg(name, f.text);
        return std::nullopt;
    }
}

std::optional<Layout> readLayout(const QString& path, QString& error) {
    QFile file(path);
    if (!file.exists()) {
        error = QStringLiteral("Die Berichtsvorlage „%1“ ist nicht vorhanden.").arg(path);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Die Berichtsvorlage „%1“ kann nicht gelesen werden: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // The absolute folder keeps the layout independent of later changes of the working directory.
    // The layout extension is cut off in any letter case; a file with another ending keeps its
    // full name.
    const QFileInfo info(path);
    QString name = info.fileName();
    if (name.endsWith(kLayoutExtension, Qt::CaseInsensitive))
        name.chop(kLayoutExtension.size());
    return parseLayout(file.readAll(), name, info.absolutePath(), error);
}

}  // namespace mivo::report
