#pragma once

#include "frame/dialogs/HeadlessMessageService.h"

#include <cstdio>

namespace mivo::frame {

// The program's messages without a user at the screen: every message box and question is
// written to a stream (standard error unless given) as "Meldung (<title>): <text>", the detail
// on the lines below indented, and answered with its default button, the four-way question with
// "Nein"; the other dialogs answer as the headless service does.
class ConsoleMessageService : public HeadlessMessageService {
public:
    explicit ConsoleMessageService(std::FILE* out = stderr) : out_(out) {}

    int messageBox(const MessageBoxRequest& request) override;
    FourWayAnswer msgbox(const QString& text, const QString& caption) override;

    // Longest text written per message; a longer one is cut and marked.
    static constexpr int maxPrinted = 64 * 1024;

private:
    void print(const QString& title, const QString& text, const QString& detail);

    std::FILE* out_;
};

}  // namespace mivo::frame
