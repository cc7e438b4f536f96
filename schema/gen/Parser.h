#pragma once

#include "schema/gen/Model.h"

#include <string>
#include <vector>

namespace mivo::schemagen {

// Reads schema declaration files strictly. Every problem is reported as "file:line: message";
// parsing goes on after an error so that one run shows as many of them as it can.
class Parser {
public:
    void parseFile(const std::string& path);
    void parseText(const std::string& fileName, const std::string& input);
    // Checks that need every file: unique table names, migration ids, C++ names.
    void finish();

    const Schema& schema() const { return schema_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    struct Token;
    void statement(const std::vector<Token>& toks);
    void tableStatement(const std::vector<Token>& toks);
    void fieldStatement(const std::vector<Token>& toks);
    void indexStatement(const std::vector<Token>& toks);
    void seedStatement(const std::vector<Token>& toks);
    void rowStatement(const std::vector<Token>& toks);
    void migrationStatement(const std::vector<Token>& toks);
    void endTable();
    bool parseValue(const std::string& raw, Value& out);
    bool checkValue(const Field& f, const Value& v, const std::string& what);
    bool parseIndexExpression(const std::string& text, std::vector<IndexTerm>& terms);
    void error(const std::string& message);
    void errorAt(const Location& where, const std::string& message);

    Schema schema_;
    std::vector<std::string> errors_;
    Table* current_ = nullptr;
    Seed* currentSeed_ = nullptr;
    Location where_;
};

// Lower case for names: ASCII plus the German capitals in UTF-8.
std::string lowerName(const std::string& s);
// A C++ identifier for a name: umlauts as ae/oe/ue, sharp s as ss; keywords get a trailing "_".
std::string cppName(const std::string& s);
// A name as the files allow it: letters (with umlauts), digits and "_", not starting with a digit.
bool validName(const std::string& s);
// A migration id becomes part of a C++ function name: ASCII letters, digits and "_".
bool validMigrationId(const std::string& s);

}  // namespace mivo::schemagen
