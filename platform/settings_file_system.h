// The real file system behind the settings steps of core/config_migrations.h.
#pragma once
#include "core/config_migrations.h"

namespace platform {

class SettingsFileSystem : public core::SettingsFiles {
public:
    bool Exists(const std::u16string& path) const override;
    bool Move(const std::u16string& from, const std::u16string& to) override;
};

}  // namespace platform
