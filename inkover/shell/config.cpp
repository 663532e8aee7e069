/*
 * Reaches the settings file at one path: each call opens a fresh SettingsFile and delegates to it,
 * and both typed writers go through Update, so each is a single read-change-write of the file.
 */
#include "inkover/shell/config.h"

#include "platform/settings_file.h"

namespace inkover {

bool Config::Exists() const { return platform::SettingsFile(path_).Exists(); }

core::IniDocument Config::Read() const { return platform::SettingsFile(path_).Read(); }

bool Config::Update(const std::function<void(core::IniDocument&)>& change) const {
    return platform::SettingsFile(path_).Update(change);
}

bool Config::WriteCleanExit(bool value) const {
    return Update([value](core::IniDocument& doc) { core::WriteCleanExit(doc, value); });
}

bool Config::WriteExitSettings(const ExitSettings& s) const {
    return Update([&s](core::IniDocument& doc) { core::WriteExitSettings(doc, s); });
}

}  // namespace inkover
