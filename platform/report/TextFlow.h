#pragma once

#include "platform/report/Layout.h"
#include "platform/report/PageModel.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;

namespace mivo::report {

// A text laid out at an element's width on the layout device; positions in layout pixels.
struct FlowedText {
    struct Line {
        double top = 0, height = 0, x = 0;
        QString text;
        double width = -1;  // natural width of the text; -1 = not measured
    };
    std::shared_ptr<QTextDocument> document;
    std::vector<Line> lines;

    bool empty() const { return lines.empty(); }
    // Lines from `first` that fit into `availablePx` (0 when not even the first one does).
    int fitting(int first, double availablePx) const;
    double height(int first, int count) const;  // from the top of `first` to the bottom of the last
};

// Plain text in the element's font and alignment; a line ends at CR, CR LF or LF.
FlowedText flowPlain(const QString& text, const FontSpec& font, Align align, double widthMm);
// A text beginning with "{\rtf1" keeps its own fonts; any other text takes the element's font
// and style. Nullopt with a German message for a malformed RTF text.
std::optional<FlowedText> flowRich(const QString& text, const FontSpec& font, double widthMm, QString& error);

// Where a rotated text stands and how high it may be (mm): offsets added to the element's
// corner, the rotation pivot, and the largest height that keeps it on the page and in the band.
struct RotationPoint {
    double xOffset = 0, yOffset = 0, largestHeight = 0;
};
RotationPoint rotationPoint(double pageWidth, double width, double angleDegrees, double left, double top,
                            double maxHeightAvailable);

}  // namespace mivo::report
