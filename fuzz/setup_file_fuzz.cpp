// The setup file reader on any bytes: whatever the file holds, reading gives a record, and a
// record read from a damaged file is never written over the damaged file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/common/messenger.h"
#include "engine/setup/setup_file.h"

namespace {

using namespace quillux::engine;

class SilentMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string&,
                              MessageButtons buttons) override {
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("quillux-setup-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = Folder();
    const std::filesystem::path file = folder / "QxSetup.Qlx";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SilentMessenger messenger;
    auto record = std::make_unique<TQxSetupData>();
    const SetupLoadOutcome outcome = LoadSetupFile(file, *record, messenger);
    if (outcome == SetupLoadOutcome::Damaged) {
        // The damaged copy must have been kept beside it under a ".bad" name.
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            kept = kept || entry.path().filename().string().rfind("QxSetup.Qlx.bad", 0) == 0;
        }
        if (!kept) std::abort();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path() != file) std::filesystem::remove(entry.path());
        }
    }
    // Saving syncs the file to disk: only now and then, or the fuzzer would spend its time
    // waiting for it. What was read always saves as one whole record.
    static unsigned inputs = 0;
    if (++inputs % 256 == 0) {
        if (!SaveSetupFile(file, *record, messenger)) std::abort();
        if (std::filesystem::file_size(file) != sizeof(TQxSetupData)) std::abort();
    }
    return 0;
}
