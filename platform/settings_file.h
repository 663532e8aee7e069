// "Config.ini" on disk, shared by Inkover and Loopster.
//
// Every access holds the named mutex both programs use, so neither sees the other's write half done.
// A write (Update) reads the current file, applies the change and replaces the file at once with a fully
// written and flushed copy: the other program's keys are never lost, and a crash at any moment leaves
// either the old or the new file.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ini_document.h"

namespace platform {

class SettingsFile {
public:
    explicit SettingsFile(std::wstring path) : path_(std::move(path)) {}
    // DataFolda + "\Config.ini".
    static SettingsFile InDataFolder(const std::wstring& dataFolda);

    const std::wstring& Path() const { return path_; }
    bool Exists() const;

    // The file as it is now; nullopt when it is missing or cannot be read.
    std::optional<core::IniDocument> TryRead() const;
    // The same, with an empty document in place of nullopt (readers then keep their defaults).
    core::IniDocument Read() const;

    // One write: applies `change` to the current content and replaces the file (creating it when
    // missing). Nothing is written when the change leaves the content as it was. False when the file
    // could not be read or replaced; then the file is unchanged.
    bool Update(const std::function<void(core::IniDocument&)>& change) const;

    // One-key accesses, each a separate read or write of the file.
    bool WriteString(std::u16string_view section, std::u16string_view key, std::wstring_view value) const;
    bool WriteInteger(std::u16string_view section, std::u16string_view key, std::int32_t value) const;
    bool WriteBool(std::u16string_view section, std::u16string_view key, bool value) const;
    bool WriteFloat(std::u16string_view section, std::u16string_view key, double value) const;
    bool WriteDateTime(std::u16string_view section, std::u16string_view key, double value) const;
    bool WriteColor(std::u16string_view section, std::u16string_view key, std::uint32_t argb) const;
    bool DeleteKey(std::u16string_view section, std::u16string_view key) const;
    bool EraseSection(std::u16string_view section) const;

    std::wstring ReadString(std::u16string_view section, std::u16string_view key,
                            std::wstring_view def = {}) const;
    std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key, std::int32_t def) const;
    bool ReadBool(std::u16string_view section, std::u16string_view key, bool def) const;
    double ReadFloat(std::u16string_view section, std::u16string_view key, double def) const;

private:
    std::wstring path_;
};

}  // namespace platform
