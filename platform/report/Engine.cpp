#include "platform/report/Engine.h"

#include "platform/expr/ExprError.h"
#include "platform/report/LayoutDevice.h"
#include "platform/report/TextFlow.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImageReader>
#include <cmath>
#include <map>
#include <numbers>

namespace mivo::report {

namespace {

struct Failure {
    QString text;
};

// A variable's running state.
struct Accumulator {
    db::Decimal sum;
    qint64 count = 0;
    expr::Value min, max;
    void reset() { *this = Accumulator(); }
};

class Pass {
public:
    Pass(const Layout& layout, const Rows& rows, const RenderOptions& options, int pageTotal)
        : layout_(layout), rows_(rows), options_(options), pageTotal_(pageTotal) {
        pageNumberHandle_ = builtins_.declare(kPageNumber);
        builtins_.set(kPageTotal, expr::Value(qint64(pageTotal)));
        for (const Variable& v : layout.variables)
            builtins_.declare(v.name);
        accumulators_.resize(layout.variables.size());
        chain_.append(builtins_);
        chain_.append(const_cast<Rows&>(rows));
        for (const expr::Scope* s : options.values)
            chain_.append(const_cast<expr::Scope&>(*s));
        publishVariables();
    }

    void checkNames() {
        for (const QString& name : layout_.requiredNames)
            if (chain_.resolve({}, name, false) < 0)
                throw Failure{QStringLiteral("Der Bericht „%1“ braucht den Wert „%2“, den die Daten nicht liefern.").arg(layout_.name, name)};
        auto check = [&](const expr::Expression& e, const QString& where, const expr::Scope& scope) {
            if (e.isNull())
                return;
            for (const expr::NameRef& n : e.names())
                if (scope.resolve(n.qualifier, n.name, n.memvar) < 0)
                    throw Failure{QStringLiteral("%1 des Berichts „%2“ nennt „%3“, den die Daten nicht liefern.")
                                      .arg(where, layout_.name, n.qualifier.isEmpty() ? n.name : n.qualifier + QLatin1Char('.') + n.name)};
        };
        for (const Variable& v : layout_.variables)
            check(v.expression, QStringLiteral("Die Variable „%1“").arg(v.name), chain_);
        for (const Group& g : layout_.groups)
            check(g.expression, QStringLiteral("Die Gruppe „%1“").arg(g.name), chain_);
        for (const Band* b : layout_.allBands()) {
            check(b->printWhen, QStringLiteral("Eine Druckbedingung"), chain_);
            for (const Element& e : b->elements) {
                if (e.kind == ElementKind::Subreport)
                    continue;  // names of a subreport are checked against its own rows
                const QString where = e.kind == ElementKind::Field ? QStringLiteral("Das Feld „%1“").arg(e.expression.text())
                                                                   : QStringLiteral("Ein Element");
                check(e.expression, where, chain_);
                check(e.printWhen, where, chain_);
                check(e.fitToCanvas, where, chain_);
                check(e.rotate180, where, chain_);
                if (e.kind == ElementKind::Image && !e.file.isEmpty())
                    image(e.file);
            }
        }
    }

    Document run() {
        rows_.setCurrent(rows_.count() > 0 ? 0 : -1);
        startPage(true);
        std::vector<expr::Value> last(layout_.groups.size());
        for (int i = 0; i < rows_.count(); ++i) {
            rows_.setCurrent(i);
            std::vector<expr::Value> now;
            for (const Group& g : layout_.groups)
                now.push_back(evaluate(g.expression, chain_));
            int changed = int(layout_.groups.size());
            for (int g = 0; g < int(layout_.groups.size()); ++g)
                if (i == 0 || !(now[std::size_t(g)] == last[std::size_t(g)])) {
                    changed = g;
                    break;
                }
            if (i > 0 && changed < int(layout_.groups.size())) {
                rows_.setCurrent(i - 1);
                closeGroups(changed);
                rows_.setCurrent(i);
            }
            for (int g = changed; g < int(layout_.groups.size()); ++g) {
                const Group& group = layout_.groups[std::size_t(g)];
                if (group.newPage && i > 0 && !freshPage_)
                    newPage();
                if (group.keepTogether) {
                    const double need = bandHeight(group.header, chain_) + bandHeight(layout_.detail, chain_);
                    if (!freshPage_ && y_ + need > bottom())
                        newPage();
                }
                place(group.header, chain_, 0);
            }
            last = std::move(now);
            accumulate();
            place(layout_.detail, chain_, 0);
            placeSubreports(layout_.detail);
        }
        if (rows_.count() > 0) {
            rows_.setCurrent(rows_.count() - 1);
            closeGroups(0);
        }
        place(layout_.summary, chain_, 0);
        endPage();
        dropRichOutsideRange();
        return std::move(doc_);
    }

private:
    double bottom() const {
        return layout_.pageMm.height() - layout_.marginsMm.bottom() - (layout_.pageFooter.present ? layout_.pageFooter.height : 0);
    }

    expr::Value evaluate(const expr::Expression& e, const expr::Scope& scope) {
        try {
            return e.evaluate(scope);
        } catch (const expr::ExprError& err) {
            throw Failure{QStringLiteral("Der Ausdruck „%1“ des Berichts „%2“ kann nicht berechnet werden: %3")
                              .arg(e.text(), layout_.name, err.message())};
        }
    }
    bool holds(const expr::Expression& e, const expr::Scope& scope, bool fallback = true) {
        if (e.isNull())
            return fallback;
        const expr::Value v = evaluate(e, scope);
        return v.isLogical() ? v.asBool() : fallback;
    }

    const QImage& image(const QString& file) {
        auto it = images_.find(file);
        if (it != images_.end())
            return it->second;
        const QString path = QDir(layout_.folder).absoluteFilePath(file);
        QImageReader reader(path);
        QImage img = reader.read();
        if (img.isNull())
            throw Failure{QStringLiteral("Das Bild „%1“ des Berichts „%2“ kann nicht gelesen werden: %3")
                              .arg(path, layout_.name, reader.errorString())};
        return images_.emplace(file, std::move(img)).first->second;
    }

    void publishVariables() {
        for (std::size_t i = 0; i < layout_.variables.size(); ++i) {
            const Variable& v = layout_.variables[i];
            const Accumulator& a = accumulators_[i];
            expr::Value value;
            switch (v.calculation) {
            case Calculation::Sum: value = expr::Value(a.sum); break;
            case Calculation::Count: value = expr::Value(a.count); break;
            case Calculation::Avg:
                value = a.count == 0 ? expr::Value(qint64(0))
                                     : expr::Value(db::Decimal::div(a.sum, db::Decimal(a.count)).value_or(db::Decimal()));
                break;
            case Calculation::Min: value = a.min.isNull() ? expr::Value(qint64(0)) : a.min; break;
            case Calculation::Max: value = a.max.isNull() ? expr::Value(qint64(0)) : a.max; break;
            }
            builtins_.set(v.name, value);
        }
    }

    void accumulate() {
        for (std::size_t i = 0; i < layout_.variables.size(); ++i) {
            const Variable& v = layout_.variables[i];
            Accumulator& a = accumulators_[i];
            if (v.calculation == Calculation::Count && v.expression.isNull()) {
                ++a.count;
                continue;
            }
            const expr::Value x = evaluate(v.expression, chain_);
            if (x.isNull())
                continue;
            ++a.count;
            if (v.calculation == Calculation::Sum || v.calculation == Calculation::Avg) {
                if (!x.isNumber())
                    throw Failure{QStringLiteral("Die Variable „%1“ des Berichts „%2“ summiert keine Zahl.").arg(v.name, layout_.name)};
                a.sum = db::Decimal::add(a.sum, x.asDecimal()).value_or(a.sum);
            } else if (v.calculation == Calculation::Min || v.calculation == Calculation::Max) {
                const expr::Value& cur = v.calculation == Calculation::Min ? a.min : a.max;
                const expr::Op op = v.calculation == Calculation::Min ? expr::Op::Lt : expr::Op::Gt;
                if (cur.isNull() || expr::compareValues(op, x, cur).asBool())
                    (v.calculation == Calculation::Min ? a.min : a.max) = x;
            }
        }
        publishVariables();
    }

    void resetVariables(Reset reset, const QString& group = {}) {
        for (std::size_t i = 0; i < layout_.variables.size(); ++i)
            if (layout_.variables[i].reset == reset && (reset != Reset::Group || layout_.variables[i].group == group))
                accumulators_[i].reset();
        publishVariables();
    }

    void closeGroups(int outermost) {
        for (int g = int(layout_.groups.size()) - 1; g >= outermost; --g) {
            place(layout_.groups[std::size_t(g)].footer, chain_, 0);
            resetVariables(Reset::Group, layout_.groups[std::size_t(g)].name);
        }
    }

    void startPage(bool withTitle = false) {
        doc_.pages.emplace_back();
        doc_.pages.back().sizeMm = layout_.pageMm;
        ++pageIndex_;
        builtins_.set(pageNumberHandle_, expr::Value(qint64(options_.firstPageNumber + pageIndex_ - 1)));
        resetVariables(Reset::Page);
        y_ = layout_.marginsMm.top();
        if (withTitle)
            place(layout_.title, chain_, 0);
        inHeader_ = true;
        place(layout_.pageHeader, chain_, 0);
        place(layout_.columnHeader, chain_, 0);
        inHeader_ = false;
        freshPage_ = true;
    }

    void endPage() {
        if (layout_.pageFooter.present) {
            y_ = layout_.pageMm.height() - layout_.marginsMm.bottom() - layout_.pageFooter.height;
            inHeader_ = true;
            place(layout_.pageFooter, chain_, 0);
            inHeader_ = false;
        }
    }

    void newPage() {
        endPage();
        startPage();
    }

    Page& page() { return doc_.pages.back(); }

    // What one element shows in a band: its text laid out, or nothing to lay out.
    struct Content {
        const Element* element = nullptr;
        FlowedText text;
        bool flowing = false;  // may continue on the next page
        bool rich = false;
        int next = 0;          // first line not yet placed
    };

    QString fieldText(const Element& e, const expr::Scope& scope) {
        if (e.salesPrice && options_.hideSalesPrices)
            return {};
        return formatValue(evaluate(e.expression, scope), e.picture);
    }

    std::vector<Content> contents(const Band& band, const expr::Scope& scope) {
        std::vector<Content> out;
        for (const Element& e : band.elements) {
            if (!holds(e.printWhen, scope))
                continue;
            Content c;
            c.element = &e;
            if (e.kind == ElementKind::Label) {
                c.text = flowPlain(e.text, e.font, e.align, e.rect.width());
            } else if (e.kind == ElementKind::Field) {
                c.text = flowPlain(fieldText(e, scope), e.font, e.align, e.rect.width());
                c.flowing = e.stretch;
            } else if (e.kind == ElementKind::RichText) {
                QString err;
                const QString text = e.salesPrice && options_.hideSalesPrices ? QString() : evaluate(e.expression, scope).toDisplay();
                auto flowed = flowRich(e.expression.isNull() ? QString() : text, e.font, e.rect.width(), err);
                if (!flowed)
                    throw Failure{QStringLiteral("Der Text des Berichts „%1“ ist kein gültiges RTF: %2").arg(layout_.name, err)};
                c.text = std::move(*flowed);
                c.flowing = e.rotation == 0;
                c.rich = true;
            }
            out.push_back(std::move(c));
        }
        return out;
    }

    double bandHeight(const Band& band, const expr::Scope& scope) {
        if (!band.present || !holds(band.printWhen, scope))
            return 0;
        double h = band.height;
        for (Content& c : contents(band, scope))
            if (c.flowing || band.stretch)
                h = std::max(h, c.element->rect.y() + c.text.height(0, int(c.text.lines.size())) / kPxPerMm);
        return h;
    }

    // Lays a band out at y_, breaking pages as its flowing texts need.
    void place(const Band& band, const expr::Scope& scope, double xOffset) {
        if (!band.present || !holds(band.printWhen, scope))
            return;
        std::vector<Content> items = contents(band, scope);
        const double left = layout_.marginsMm.left() + xOffset;
        bool first = true;
        for (;;) {
            const double available = inHeader_ ? 1e9 : bottom() - y_;
            // A band that does not fit starts a new page unless it can break or the page is empty.
            if (first && !inHeader_ && !freshPage_) {
                double need = band.height;
                bool canBreak = false;
                for (const Content& c : items) {
                    if (c.flowing)
                        canBreak = canBreak || c.text.fitting(0, (available - c.element->rect.y()) * kPxPerMm) > 0;
                    if (c.flowing || band.stretch)
                        need = std::max(need, c.element->rect.y() + c.text.height(0, int(c.text.lines.size())) / kPxPerMm);
                }
                if (need > available + 1e-6 && (!canBreak || band.height > available + 1e-6)) {
                    newPage();
                    continue;
                }
            }
            double used = first ? band.height : 0;
            bool more = false;
            for (Content& c : items) {
                const Element& e = *c.element;
                if (!first && !c.flowing)
                    continue;
                const QRectF r = e.rect.translated(left, y_);
                if (e.kind == ElementKind::Line) {
                    page().lines.push_back({r.topLeft(), r.bottomRight(), e.lineWidth, Qt::black});
                    continue;
                }
                if (e.kind == ElementKind::Rect) {
                    page().rects.push_back({r, e.lineWidth, e.fill, Qt::black});
                    continue;
                }
                if (e.kind == ElementKind::Image) {
                    const QString file = e.file.isEmpty() ? evaluate(e.expression, scope).toDisplay().trimmed() : e.file;
                    if (!file.isEmpty())
                        page().images.push_back({r, image(file), file});
                    continue;
                }
                if (e.kind == ElementKind::Subreport)
                    continue;
                if (c.rich && e.rotation != 0) {
                    used = std::max(used, placeRotated(c, r, scope));
                    continue;
                }
                const int total = int(c.text.lines.size());
                if (c.next >= total)
                    continue;
                double room = e.rect.height();
                if (c.flowing || band.stretch)
                    room = inHeader_ ? 1e9 : available - e.rect.y();
                int n = c.text.fitting(c.next, room * kPxPerMm);
                if (n == 0 && (freshPage_ && !c.flowing))
                    n = 1;  // a fixed field shows at least its first line
                if (n == 0 && freshPage_ && c.flowing && first)
                    n = 1;  // a line higher than a whole page: printed rather than carried forever
                if (!c.flowing && !band.stretch)
                    n = std::min(n, std::max(1, c.text.fitting(c.next, e.rect.height() * kPxPerMm)));
                if (n > 0)
                    emitLines(c, r, n);
                const double h = c.text.height(c.next, n) / kPxPerMm;
                if (c.flowing || band.stretch)
                    used = std::max(used, e.rect.y() + h);
                c.next += n;
                if (c.flowing && c.next < total)
                    more = true;
            }
            y_ += used;
            if (!inHeader_)
                freshPage_ = freshPage_ && used <= 0;
            if (!more)
                break;
            newPage();
            first = false;
        }
    }

    void emitLines(const Content& c, const QRectF& r, int count) {
        const double top = c.text.lines[std::size_t(c.next)].top;
        if (c.rich) {
            RichBlock b;
            b.document = c.text.document;
            b.docTop = top;
            b.docHeight = c.text.height(c.next, count);
            b.rect = QRectF(r.x(), r.y(), r.width(), b.docHeight / kPxPerMm);
            for (int i = c.next; i < c.next + count; ++i)
                b.text += c.text.lines[std::size_t(i)].text + QLatin1Char('\n');
            page().richBlocks.push_back(std::move(b));
            return;
        }
        const QFontMetricsF& fm = fontMeasures(c.element->font).metrics;
        for (int i = c.next; i < c.next + count; ++i) {
            const FlowedText::Line& l = c.text.lines[std::size_t(i)];
            if (l.text.isEmpty())
                continue;
            TextRun run;
            run.rect = QRectF(r.x() + l.x / kPxPerMm, r.y() + (l.top - top) / kPxPerMm,
                              (l.width >= 0 ? l.width : fm.horizontalAdvance(l.text)) / kPxPerMm,
                              l.height / kPxPerMm);
            run.text = l.text;
            run.font = c.element->font;
            page().texts.push_back(std::move(run));
        }
    }

    // A rotated rich text: kept on the page and in the band when asked, never broken.
    double placeRotated(Content& c, const QRectF& r, const expr::Scope& scope) {
        const Element& e = *c.element;
        if (c.text.empty())
            return 0;
        const bool fit = holds(e.fitToCanvas, scope, true);
        const bool turn = holds(e.rotate180, scope, false);
        double angle = std::fmod(e.rotation, 360.0);
        if (angle < 0)
            angle += 360;
        const double maxAvailable = inHeader_ ? layout_.pageMm.height() - r.y() : bottom() - r.y();
        QPointF pos = r.topLeft();
        double limit = maxAvailable;
        bool rotate = true;
        if (fit) {
            const RotationPoint p = rotationPoint(layout_.pageMm.width(), r.width(), angle, r.x(), r.y(), maxAvailable);
            pos += QPointF(p.xOffset, p.yOffset);
            if (p.largestHeight < e.rect.height())
                rotate = false;  // it would not stay on the page turned: drawn as it stands
            else
                limit = p.largestHeight;
        }
        const int n = std::max(1, c.text.fitting(0, limit * kPxPerMm));
        const double h = c.text.height(0, n) / kPxPerMm;
        const double a = angle * std::numbers::pi / 180.0;
        QPointF topLeft = fit ? pos : r.topLeft();
        if (fit && rotate && angle >= 90 && angle <= 270)
            topLeft.setY(topLeft.y() - h * std::cos(a) + std::max(0.0, r.width() * -std::sin(a)));
        RichBlock b;
        b.document = c.text.document;
        b.docTop = 0;
        b.docHeight = c.text.height(0, n);
        b.rect = QRectF(topLeft, QSizeF(r.width(), h));
        for (int i = 0; i < n; ++i)
            b.text += c.text.lines[std::size_t(i)].text + QLatin1Char('\n');
        if (rotate) {
            b.angle = angle;
            b.pivot = fit ? pos : r.topLeft();
        }
        b.rotate180 = turn;
        page().richBlocks.push_back(std::move(b));
        c.next = n;
        if (fit && rotate)
            return e.rect.y() + std::abs(r.width() * std::sin(a)) + std::abs(h * std::cos(a));
        return e.rect.y() + h;
    }

    void placeSubreports(const Band& band) {
        for (const Element& e : band.elements) {
            if (e.kind != ElementKind::Subreport || !holds(e.printWhen, chain_))
                continue;
            const Layout& sub = subLayout(e.subreport);
            const Rows* subRows = options_.rowSet ? options_.rowSet(e.rowSet) : nullptr;
            if (!subRows)
                throw Failure{QStringLiteral("Der Bericht „%1“ braucht die Zeilen „%2“, die der Aufruf nicht liefert.").arg(layout_.name, e.rowSet)};
            expr::ScopeChain scope{const_cast<Rows*>(subRows), &builtins_, const_cast<Rows*>(&rows_)};
            for (const expr::Scope* s : options_.values)
                scope.append(const_cast<expr::Scope&>(*s));
            const int keep = subRows->current();
            bool headed = false;
            for (int i = 0; i < subRows->count(); ++i) {
                subRows->setCurrent(i);
                if (!e.filter.isNull() && !holds(e.filter, scope, false))
                    continue;
                if (!headed)
                    place(sub.columnHeader, scope, e.rect.x());
                headed = true;
                place(sub.detail, scope, e.rect.x());
            }
            if (headed)
                place(sub.summary, scope, e.rect.x());
            subRows->setCurrent(keep);
        }
    }

    const Layout& subLayout(const QString& name) {
        auto it = subLayouts_.find(name);
        if (it != subLayouts_.end())
            return it->second;
        QString error;
        auto sub = readLayout(QDir(layout_.folder).absoluteFilePath(name + kLayoutExtension), error);
        if (!sub)
            throw Failure{error};
        return subLayouts_.emplace(name, std::move(*sub)).first->second;
    }

    void dropRichOutsideRange() {
        for (int i = 0; i < doc_.pageCount(); ++i) {
            const int number = options_.firstPageNumber + i;
            if (number < options_.rangeFrom || (options_.rangeTo >= 0 && number > options_.rangeTo))
                doc_.pages[std::size_t(i)].richBlocks.clear();
        }
    }

    const Layout& layout_;
    const Rows& rows_;
    const RenderOptions& options_;
    int pageTotal_;
    expr::Variables builtins_;
    int pageNumberHandle_ = -1;
    expr::ScopeChain chain_;
    std::vector<Accumulator> accumulators_;
    std::map<QString, QImage> images_;
    std::map<QString, Layout> subLayouts_;
    Document doc_;
    int pageIndex_ = 0;
    double y_ = 0;
    bool freshPage_ = true;
    bool inHeader_ = false;
};

bool readsPageTotal(const Layout& layout) {
    for (const Band* b : layout.allBands())
        for (const Element& e : b->elements)
            for (const expr::Expression* x : {&e.expression, &e.printWhen})
                if (!x->isNull())
                    for (const expr::NameRef& n : x->names())
                        if (n.name.compare(kPageTotal, Qt::CaseInsensitive) == 0)
                            return true;
    return false;
}

QString grouped(QString digits) {
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

}  // namespace

QString formatValue(const expr::Value& value, const QString& picture) {
    if (value.isNull())
        return {};
    if (value.isNumber()) {
        QString pic = picture.trimmed();
        bool blankZero = false;
        if (pic.startsWith(QLatin1String("@Z"), Qt::CaseInsensitive)) {
            blankZero = true;
            pic = pic.mid(2).trimmed();
        }
        if (blankZero && value.asDecimal() == db::Decimal())
            return {};
        if (pic.isEmpty())
            return expr::numberText(value.asDecimal()).replace(QLatin1Char('.'), QLatin1Char(','));
        const int point = int(pic.indexOf(QLatin1Char('.')));
        const int decimals = point < 0 ? 0 : int(pic.size()) - point - 1;
        QString text = value.asDecimal().toString(decimals);
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (negative)
            text.remove(0, 1);
        const int dot = int(text.indexOf(QLatin1Char('.')));
        QString whole = dot < 0 ? text : text.left(dot);
        const QString frac = dot < 0 ? QString() : text.mid(dot + 1);
        if (pic.contains(QLatin1Char(',')))
            whole = grouped(whole);
        return (negative ? QStringLiteral("-") : QString()) + whole + (frac.isEmpty() ? QString() : QLatin1Char(',') + frac);
    }
    if (value.isDate() || value.isDateTime())
        return value.isEmpty() ? QString() : value.toDisplay();
    if (value.isText())
        return value.asText();
    return value.toDisplay();
}

std::optional<Document> render(const Layout& layout, const Rows& rows, const RenderOptions& options, QString& error) {
    try {
        const int keep = rows.current();
        Document doc;
        {
            Pass check(layout, rows, options, 0);
            check.checkNames();
        }
        if (readsPageTotal(layout)) {
            Pass counting(layout, rows, options, 0);
            const int pages = counting.run().pageCount();
            Pass last(layout, rows, options, options.firstPageNumber - 1 + pages);
            doc = last.run();
        } else {
            Pass last(layout, rows, options, 0);
            doc = last.run();
        }
        rows.setCurrent(keep);
        return doc;
    } catch (const Failure& f) {
        error = f.text;
        return std::nullopt;
    }
}

}  // namespace mivo::report
