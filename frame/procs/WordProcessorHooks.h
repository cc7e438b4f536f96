#pragma once

#include <QString>

namespace mivo::frame {

// The mail-merge helpers of the letter form (insert a merge field at the selection, toggle a
// command bar). The office integration provides the real one; until then nothing happens.
class WordProcessorHelpers {
public:
    virtual ~WordProcessorHelpers() = default;
    virtual bool feld_einfuegen(const QString& fieldName) = 0;
    virtual bool symbolleisten(const QString& toolbarName) = 0;
};

class NullWordProcessorHelpers final : public WordProcessorHelpers {
public:
    bool feld_einfuegen(const QString&) override { return false; }
    bool symbolleisten(const QString&) override { return false; }
};

// Never null; not owned.
void setWordProcessorHelpers(WordProcessorHelpers* helpers);
WordProcessorHelpers& wordProcessorHelpers();

}  // namespace mivo::frame
