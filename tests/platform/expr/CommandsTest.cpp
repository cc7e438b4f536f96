// Stored commands call only what subsystems registered; configuration scripts only set
// properties of named objects.
#include "ExprTestSupport.h"

#include "platform/expr/Commands.h"
#include "platform/expr/ConfigScript.h"
#include "platform/expr/ObjectPropertyTarget.h"

#include <QLabel>
#include <QObject>
#include <QWidget>

using namespace mivo::expr;

namespace {

// The registered handlers write what reached them into calls, reports and logged, and the tests
// read it from there. Each test gets a fresh fixture, but several run() calls within one test
// share the variables and the lists, so a later check also sees what earlier scripts left behind.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        // Reads two arguments without asking for their number, as office does, so a script that
        // really reaches either routine has to pass both.
        registry.registerRoutine("fertigliste2", [this](const CallContext& c) {
            calls << "fertigliste2(" + c.args[0].toDisplay() + "," + c.args[1].toDisplay() + ")";
            return Value(true);
        });
        registry.registerRoutine("office", [this](const CallContext& c) {
            calls << "office(" + c.args[0].asText() + "," + c.args[1].toDisplay() + ")";
            return Value();
        });
        // Writes into the variables of the running script, which is how a routine hands a result
        // back besides its return value.
        registry.registerRoutine("abbruch", [](const CallContext& c) {
            c.variables.set("labort", Value(true));
            return Value();
        });
        // Records only the number of arguments; the 17 is what a "to" clause stores.
        registry.registerForm("lagerbuch", [this](const CallContext& c) {
            calls << QString("form lagerbuch %1").arg(c.args.size());
            return Value(17);
        });
        // Tests the condition while the handler still has the caller's scope. Without a FOR clause
        // the condition is null and conditionAtRun keeps its value from the report before, so such
        // a report cannot be judged by it.
        registry.setReportHandler([this](const ReportRequest& r, const CallContext& c) {
            reports.push_back(r);
            if (!r.condition.isNull())
                conditionAtRun = r.condition.test(c.scope);
        });
        registry.setReporter([this](const QString& m) { logged << m; });
        vars.set("nid", Value(4711));
    }

    // Compiles and runs in one go. Only failures at run time come back in the result; a syntax
    // error leaves as ExprError. Script::execute() turns both into a result.
    RunResult run(const QString& text) { return Script::compile(text, registry).run(registry, vars); }

    CommandRegistry registry;
    Variables vars;
    QStringList calls, logged;
    std::vector<ReportRequest> reports;
    bool conditionAtRun = false;
};

TEST_F(Commands, RegisteredRoutinesAndFormsGetTheirArguments) {
    EXPECT_TRUE(run("do fertigliste2 with m.nid, 12").ok);
    // The routine is found by the name after DO; the file after IN does not change that. The path
    // in quotes must arrive with its backslashes and capitals intact.
    EXPECT_TRUE(run("DO office IN prg\\office.prg WITH 'c:\\vorlagen\\Brief.docx',3").ok);
    // Folder and extension fall away: forms\lagerbuch.scx reaches the form registered as
    // lagerbuch.
    EXPECT_TRUE(run("do form forms\\lagerbuch.scx with 1, 'x' to nresult").ok);
    EXPECT_EQ(calls, QStringList({"fertigliste2(4711,12)", "office(c:\\vorlagen\\Brief.docx,3)", "form lagerbuch 2"}));
    EXPECT_EQ(vars.get("nresult"), Value(17));
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(Commands, UnknownCommandsAreReportedNotRun) {
    // All of these compile, since compile() would throw out of run(); they fail when the statement
    // is reached.
    for (const char* text : {"do format_c with 1", "do form forms\\gibtsnicht", "CLEAR ALL", "RUN del *.*", "! rm -rf /"}) {
        SCOPED_TRACE(text);
        // The list is shared by all passes, and the check below wants exactly one entry for this
        // script.
        logged.clear();
        const RunResult r = run(QString::fromLatin1(text));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith("Unbekannter Befehl: ")) << r.message.toStdString();
        EXPECT_EQ(r.line, 1);
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged[0].contains(r.message));
    }
    EXPECT_EQ(run("do gibtsnicht").message, "Unbekannter Befehl: gibtsnicht");
    EXPECT_TRUE(calls.isEmpty());
    // Lists what the registry lacks without running anything. office is registered and stays out,
    // and a form and a bare command count like a routine.
    EXPECT_EQ(Script::compile("do a\ndo office with 1, 2\ndo form b\nquit", registry).unknownNames(registry),
              QStringList({"a", "b", "quit"}));
}

TEST_F(Commands, ReportFormWithConditionAndClauses) {
    // nid is 4711 from SetUp(), so the condition is false for this run and becomes true once
    // auf_nid is set to 4711 further down.
    vars.set("auf_nid", Value(1));
    ASSERT_TRUE(run("report form reports\\rechnung FOR auf_nid = m.nid TO PRINTER PROMPT NOCONSOLE").ok);
    ASSERT_EQ(reports.size(), 1u);
    // Refers into the vector, which may move its elements when the next report is added, so r is
    // read only before the next run().
    const ReportRequest& r = reports[0];
    EXPECT_EQ(r.layout, "reports\\rechnung");
    EXPECT_EQ(r.conditionText, "auf_nid = m.nid");
    EXPECT_TRUE(r.toPrinter);
    EXPECT_TRUE(r.prompt);
    // A clause without a field of its own is kept as text and not dropped.
    EXPECT_EQ(r.otherClauses, QStringList{"NOCONSOLE"});
    EXPECT_FALSE(conditionAtRun);
    vars.set("auf_nid", Value(4711));
    ASSERT_TRUE(run("REPORT FORM liste FOR auf_nid=m.nid .AND. .T. PREVIEW").ok);
    EXPECT_TRUE(reports.back().preview);
    EXPECT_TRUE(conditionAtRun);
    // No FOR clause here, so the handler leaves conditionAtRun alone and the null condition is
    // checked instead.
    ASSERT_TRUE(run("report form liste to file c:\\temp\\x.txt").ok);
    EXPECT_EQ(reports.back().toFile, "c:\\temp\\x.txt");
    EXPECT_TRUE(reports.back().condition.isNull());
}

TEST_F(Commands, AssignmentsStoreAndScriptsWithConditions) {
    vars.setArray("MG", {Value(0), Value(0)});
    CompileOptions o;
    // Declares MG as an array; without this, MG(2) would be taken for a call of an unknown
    // function.
    o.arrays = {"MG"};
    // Traced: a and b become 5, the continued line gives c = 5 * 5 + 1 = 26, MG(2) takes 26, and
    // 26 > 20 picks the first branch. The && after .F. starts a comment, while the one inside
    // quotes belongs to the text. The unknown routine sits in a branch that is not taken, so the
    // run still succeeds.
    const Script s = Script::compile(
        "* Kommentar\n"
        "labort = .F.  && bleibt\n"
        "STORE 5 TO a, b\n"
        "c = a * b + ;\n"
        "    1\n"
        "MG(2) = c\n"
        "IF c > 20\n"
        "  d = 'groß && klein'\n"
        "ELSE\n"
        "  d = 'klein'\n"
        "ENDIF\n"
        "IF .F.\n"
        "  do gibtsnicht\n"
        "ENDIF\n",
        registry, o);
    const RunResult r = s.run(registry, vars);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(vars.get("labort"), Value(false));
    EXPECT_EQ(vars.get("b"), Value(5));
    EXPECT_EQ(vars.get("c"), Value(26));
    EXPECT_EQ(vars.get("d"), Value("groß && klein"));
    // The expression is compiled on its own and needs the same options to read the array.
    EXPECT_EQ(Expression::compile("MG(2)", o).evaluate(vars), Value(26));
}

TEST_F(Commands, TheFirstFailingStatementEndsTheRun) {
    const RunResult r = run("x = 1\ny = x / 0\nx = 2\ndo fertigliste2 with 1, 2");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_TRUE(r.message.contains("Division durch Null"));
    EXPECT_EQ(vars.get("x"), Value(1));  // nothing after the failure ran
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith("Zeile 2: "));
    // A routine that sets labort is seen by the caller.
    vars.set("labort", Value(false));
    // Setting labort does not fail the run; whoever started the script has to look at the
    // variable.
    EXPECT_TRUE(run("do abbruch").ok);
    EXPECT_EQ(vars.get("labort"), Value(true));
}

TEST_F(Commands, SyntaxErrorsNameTheLineAtCompileTime) {
    // The start text pins the line number. For an IF without ENDIF it is the line of the IF, not
    // the end of the script where the lack is noticed.
    struct Case {
        const char* text;
        const char* start;
    } cases[] = {
        {"x = 1\n=fertigliste2(1)", "Zeile 2: "},     // routines are not functions
        {"x = (1", "Zeile 1: "},
        {"IF .T.\nx = 1", "Zeile 1: ENDIF fehlt"},
        {"ENDIF", "Zeile 1: ENDIF ohne IF"},
        {"x = 1 ;", "Zeile 1: Fortsetzungszeile fehlt"},
        {"do office with 1,", "Zeile 1: "},
        {"x = &y", "Zeile 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Script::compile(QString::fromUtf8(c.text), registry);
            ADD_FAILURE() << "compiled";
        } catch (const ExprError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.start))) << e.what();
        }
    }
}

TEST_F(Commands, ExecuteReportsCompileErrorsLikeRunErrors) {
    const RunResult r = Script::execute("x = 1\nx = (2", registry, vars);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_TRUE(r.message.contains("')' erwartet")) << r.message.toStdString();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith("Zeile 2: "));
    EXPECT_FALSE(vars.has("x"));  // nothing ran
    EXPECT_TRUE(Script::execute("x = 1", registry, vars).ok);
    EXPECT_EQ(vars.get("x"), Value(1));
}

// A small tree of named objects, as forms are.
class FakeTarget : public PropertyTarget {
public:
    // Looks the name up in lower case, so kids must be filled with lower-case keys. The pointer
    // returned stays owned by kids; null means there is no such object.
    PropertyTarget* child(const QString& name) override {
        auto it = kids.find(name.toLower());
        return it == kids.end() ? nullptr : it->second.get();
    }
    // Accepts two property names in any case and stores them under lower-case keys. False is how a
    // target says that it has no such property, which the script turns into an error.
    bool setProperty(const QString& name, const Value& v) override {
        if (name.compare("visible", Qt::CaseInsensitive) != 0 && name.compare("caption", Qt::CaseInsensitive) != 0)
            return false;
        props[name.toLower()] = v;
        return true;
    }
    std::map<QString, std::unique_ptr<FakeTarget>> kids;
    std::map<QString, Value> props;
};

TEST(ConfigScripts, PropertyAssignmentsOnNamedObjects) {
    FakeTarget form;
    form.kids["txtname"] = std::make_unique<FakeTarget>();
    form.kids["page1"] = std::make_unique<FakeTarget>();
    form.kids["page1"]->kids["cmdprotokoll"] = std::make_unique<FakeTarget>();
    // Both this and thisform start at the object handed to run(), and the capitals in
    // Page1.cmdProtokoll do not matter.
    const RunResult r = ConfigScript::compile("this.caption = \"Aufträge \" + 'extra'\n"
                                              "* versteckten Knopf zeigen\n"
                                              "thisform.txtname.visible = .F.\n"
                                              "THISFORM.Page1.cmdProtokoll.Visible = .T.\n")
                            .run(form);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(form.props["caption"], Value("Aufträge extra"));
    EXPECT_EQ(form.kids["txtname"]->props["visible"], Value(false));
    EXPECT_EQ(form.kids["page1"]->kids["cmdprotokoll"]->props["visible"], Value(true));

    const RunResult missing = ConfigScript::compile("x = 1\nthisform.gibtsnicht.visible = .T.").run(form);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.line, 1);  // x is no property of the form
    const RunResult noObject = ConfigScript::compile("thisform.gibtsnicht.visible = .T.").run(form);
    EXPECT_EQ(noObject.message, "Objekt 'gibtsnicht' nicht gefunden");
}

TEST(ConfigScripts, AnythingButAnAssignmentIsRefused) {
    // Refused while compiling, so no object can have been touched. Even a comparison with == or a
    // function call on the right side is turned down.
    for (const char* text : {"do format with 1", "thisform.release()", "=messagebox('x')", "thisform.visible == .T.",
                             "thisform.x = FOO()", "thisform.x = &macro"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ConfigScript::compile(QString::fromLatin1(text)), ExprError);
    }
}

TEST(ConfigScripts, QObjectTreeThroughDeclaredProperties) {
    QObject form;
    form.setObjectName("frmauftrag");
    auto* page = new QObject(&form);
    page->setObjectName("page1");
    // The timer hangs below page1, yet the script names it directly under thisform: the search
    // goes down the tree and ignores case.
    auto* timer = new QObject(page);
    timer->setObjectName("tmrRefresh");
    ObjectPropertyTarget target(&form);
    const RunResult r = ConfigScript::compile("thisform.TMRREFRESH.objectName = 'umbenannt'").run(target);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(timer->objectName(), "umbenannt");
    // No dynamic properties: an unknown name is an error, nothing is created.
    const RunResult bad = ConfigScript::compile("thisform.page1.neueEigenschaft = 1").run(target);
    EXPECT_FALSE(bad.ok);
    // QObject::setProperty() would create a dynamic property for an undeclared name, so the target
    // has to check the declared ones first.
    EXPECT_FALSE(page->property("neueEigenschaft").isValid());
}

TEST(ConfigScripts, WidgetsGetCaptionVisibilityAndState) {
    QWidget form;
    auto* label = new QLabel(&form);
    label->setObjectName("lblHinweis");
    auto* button = new QWidget(&form);
    button->setObjectName("cmdProtokoll");
    // Hidden explicitly, so that the assignment in the script has something to change.
    button->setVisible(false);
    ObjectPropertyTarget target(&form);
    // The same caption ends up as window title on the form and as text on the label.
    const RunResult r = ConfigScript::compile("this.Caption = 'Aufträge'\n"
                                              "thisform.lblhinweis.caption = 'Bitte prüfen'\n"
                                              "thisform.lblhinweis.enabled = .F.\n"
                                              "thisform.cmdprotokoll.visible = .T.\n"
                                              "thisform.cmdprotokoll.tooltiptext = 'Protokoll'")
                            .run(target);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(form.windowTitle(), "Aufträge");
    EXPECT_EQ(label->text(), "Bitte prüfen");
    EXPECT_FALSE(label->isEnabled());
    // The form is never shown, so isVisible() would be false for the button in any case;
    // isHidden() tells the button's own state.
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->toolTip(), "Protokoll");
}

}  // namespace
