// Inkover's access to "Config.ini": every use opens the file, reads or writes a few keys, and closes it.
#pragma once
#include <functional>
#include <string>

#include "core/ini_document.h"
#include "core/inkover_settings.h"

namespace inkover {

using core::BoardSettings;
using core::ExitSettings;
using core::IconFormSettings;
using core::PenSettings;
using core::PrintFormSettings;

class Config {
public:
    explicit Config(std::wstring path) : path_(std::move(path)) {}
    bool Exists() const;
    // The file as it is now; an empty document when it cannot be read.
    core::IniDocument Read() const;
    // One write: serialised with Loopster's writes and replacing the file at once.
    bool Update(const std::function<void(core::IniDocument&)>& change) const;

    // What a reader finds in the file, or its built-in start values when the file does not exist yet.
    template <typename Settings>
    Settings ReadIfExists(Settings (*reader)(const core::IniDocument&)) const {
        return Exists() ? reader(Read()) : Settings{};
    }

    bool WriteCleanExit(bool value) const;
    bool WriteExitSettings(const ExitSettings& s) const;

private:
    std::wstring path_;
};

}  // namespace inkover
