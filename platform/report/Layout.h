#pragma once

#include "platform/expr/Expression.h"
#include "platform/report/PageModel.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::report {

enum class ElementKind { Label, Field, Line, Rect, Image, RichText, Subreport };
enum class Align { Left, Center, Right };

// One element of a band; positions in mm from the band's top left corner.
struct Element {
    ElementKind kind = ElementKind::Label;
    QRectF rect;
    QString text;                 // label
    expr::Expression expression;  // field, richtext, image (file name)
    QString picture;              // field: number picture such as "999,999.99"
    FontSpec font;
    Align align = Align::Left;
    bool stretch = false;         // field: grows to its text and may break across pages
    expr::Expression printWhen;
    bool salesPrice = false;      // shown empty when the user may not see sales prices
    double lineWidth = 0.2;
    QColor fill;
    QString file;                 // image: file beside the layout
    double rotation = 0;          // richtext
    expr::Expression fitToCanvas, rotate180;
    QString subreport;            // subreport: layout name beside this one
    QString rowSet;               // subreport: named row set of the run
    expr::Expression filter;      // subreport: condition over the sub-row and the parent row
};

struct Band {
    bool present = false;
    double height = 0;
    bool stretch = false;
    expr::Expression printWhen;
    std::vector<Element> elements;
};

enum class Calculation { Sum, Count, Avg, Min, Max };
enum class Reset { Report, Page, Group };

struct Variable {
    QString name;
    expr::Expression expression;
    Calculation calculation = Calculation::Sum;
    Reset reset = Reset::Report;
    QString group;  // for Reset::Group
};

struct Group {
    QString name;
    expr::Expression expression;
    Band header, footer;
    bool newPage = false;
    bool keepTogether = false;
};

struct Layout {
    QString name;    // file name without the extensions
    QString folder;  // where images and subreports are found
    QSizeF pageMm{210, 297};
    QMarginsF marginsMm{15, 15, 15, 15};
    QStringList requiredNames;
    std::vector<Variable> variables;
    std::vector<Group> groups;
    Band title, pageHeader, columnHeader, detail, pageFooter, summary;

    double bodyWidth() const { return pageMm.width() - marginsMm.left() - marginsMm.right(); }
    // Every band in a fixed order, groups' headers and footers included.
    std::vector<const Band*> allBands() const;
};

inline const QString kLayoutExtension = QStringLiteral(".report.json");

// Reads a layout file. Nullopt with a German message naming the file and the fault.
std::optional<Layout> readLayout(const QString& path, QString& error);
std::optional<Layout> parseLayout(const QByteArray& json, const QString& name, const QString& folder, QString& error);

}  // namespace mivo::report
