// The visible text of cell and shared-text XML: which elements count as text, and that rich text
// runs are joined while their formatting is left out.
#include "platform/office/Blattxml.h"

#include <gtest/gtest.h>

namespace mivo::officefile {
namespace {

struct BlattxmlFall {
    const char* xml;
    const char* nurTexte;
    const char* texteUndWerte;
};

class BlattxmlTexte : public ::testing::TestWithParam<BlattxmlFall> {};

TEST_P(BlattxmlTexte, ReadsTheTextTheSheetShows) {
    const BlattxmlFall& f = GetParam();
    EXPECT_EQ(texteIn(QString::fromUtf8(f.xml), Textteile::NurTexte), QString::fromUtf8(f.nurTexte));
    EXPECT_EQ(texteIn(QString::fromUtf8(f.xml), Textteile::TexteUndWerte), QString::fromUtf8(f.texteUndWerte));
}

INSTANTIATE_TEST_SUITE_P(Faelle, BlattxmlTexte,
                         ::testing::Values(BlattxmlFall{"<t>Öl &amp; Gas</t>", "Öl & Gas", "Öl & Gas"},
                                           BlattxmlFall{"<v>42</v>", "", "42"},
                                           BlattxmlFall{"<r><rPr><b/><sz val=\"11\"/></rPr><t>fett</t></r><r><t xml:space=\"preserve\"> und</t></r>",
                                                        "fett und", "fett und"},
                                           BlattxmlFall{"<f>A1+1</f><v>3</v>", "", "3"},
                                           BlattxmlFall{"", "", ""}));

TEST(BlattxmlInnerXml, KeepsTheChildrenAndEndsOnTheElementsEndTag) {
    QXmlStreamReader r(QStringLiteral("<c r=\"A1\"><is><t>a</t></is></c><c r=\"B1\"/>"));
    r.readNextStartElement();
    EXPECT_EQ(innerXml(r), QStringLiteral("<is><t>a</t></is>"));
    EXPECT_TRUE(r.isEndElement());
    EXPECT_EQ(r.name(), u"c");
}

TEST(BlattxmlTextzelle, IsReadBackWithItsSpacesAndMarkup) {
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("r"), QStringLiteral("B2"));
    textzelleSchreiben(w, QStringLiteral("  <Maß> & Gewicht "));
    w.writeEndElement();
    QXmlStreamReader r(xml);
    r.readNextStartElement();
    EXPECT_EQ(r.attributes().value(QStringLiteral("t")), u"inlineStr");
    EXPECT_EQ(texteIn(innerXml(r), Textteile::NurTexte), QStringLiteral("  <Maß> & Gewicht "));
}

TEST(BlattxmlOhne, LeavesOutOnlyTheNamedAttributes) {
    QXmlStreamAttributes a;
    a.append(QStringLiteral("r"), QStringLiteral("A1"));
    a.append(QStringLiteral("s"), QStringLiteral("3"));
    a.append(QStringLiteral("t"), QStringLiteral("s"));
    const QXmlStreamAttributes b = ohne(a, {"r", "t"});
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b.value(QStringLiteral("s")), u"3");
}

}  // namespace
}  // namespace mivo::officefile
