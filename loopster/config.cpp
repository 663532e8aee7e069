/*
 * Each method builds its own SettingsFile over path_, so no file state is held between calls;
 * migration and the shutdown write both edit the document inside an Update callback, and every
 * shutdown value goes into the GIFAni section.
 */
#include "loopster/config.h"

#include <string>

#include "common/config_keys.h"
#include "core/config_migrations.h"
#include "core/ini_document.h"
#include "platform/settings_file.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
namespace sec = common::cfg::sec;
namespace key = common::cfg::key;
using common::cfg::Numbered;
}  // namespace

bool Config::Exists() const {
    return platform::SettingsFile(path_).Exists();
}

void Config::MigrateOlderKeys() const {
    platform::SettingsFile(path_).Update([](core::IniDocument& doc) { core::MigrateLoopsterSettings(doc); });
}

void Config::WriteShutdownSettings(const ShutdownSettings& s) const {
    platform::SettingsFile(path_).Update([&s](core::IniDocument& doc) {
        // Windows are numbered 1..5, so windows[0] is skipped; each value gets its window number
        // through Numbered, for example the Left key with n = 3.
        for (int n = 1; n <= 5; ++n) {
            const WindowShutdownState& w = s.windows[n];
            doc.WriteInteger(sec::GIFAni, Numbered(key::Left, n), w.left);
            doc.WriteInteger(sec::GIFAni, Numbered(key::Top, n), w.top);
            doc.WriteInteger(sec::GIFAni, Numbered(key::Width, n), w.width);
            doc.WriteInteger(sec::GIFAni, Numbered(key::Height, n), w.height);
            // The document takes UTF-16 strings, so the wide file name is converted first.
            doc.WriteString(sec::GIFAni, Numbered(key::FileName, n), platform::ToU16(w.fileName));
            doc.WriteBool(sec::GIFAni, Numbered(key::IsMove, n), w.isMove);
        }
        // The control panel's position is stored once, not per window.
        doc.WriteInteger(sec::GIFAni, key::PanelSosaX, s.panelSosaX);
        doc.WriteInteger(sec::GIFAni, key::PanelSosaY, s.panelSosaY);
    });
}

}  // namespace loopster
