// While it lives, every question of the host and of the platform is put to the person, in a window.
#pragma once

#include "platform/dialogs/Dialogs.h"
#include "workbench/host/Responder.h"

#include <memory>

namespace workbench {

class PrintProgress;
class Workbench;

class Faces final : private Responder, private platform::DialogHandler {
public:
    explicit Faces(Workbench&);
    ~Faces() override;
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

private:
    void Alert(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    std::optional<std::string> Request(const Question&) override;
    std::optional<size_t> ChooseField(const std::vector<FieldChoice>&, int32_t x, int32_t y) override;
    void EditQuery(int16_t table) override;
    void EditSort(int16_t table) override;
    std::optional<std::string> EditFormula(int16_t table, const std::string& formula) override;
    std::optional<std::string> EditReport(int16_t table, const std::string& definition) override;

    std::optional<std::u16string> RunAlert(const platform::Alert&) override;
    platform::FileDialogReply RunFileDialog(const platform::FileDialog&) override;
    std::optional<platform::RGBColor> PickColor(std::u16string_view prompt, platform::RGBColor current) override;

    Workbench& fWorkbench;
    Responder* fFormerResponder;
    platform::DialogHandler* fFormerHandler;
    std::string fFolder; ///< Where the person last was among the files.
    std::unique_ptr<PrintProgress> fPrintProgress;
};

} // namespace workbench
