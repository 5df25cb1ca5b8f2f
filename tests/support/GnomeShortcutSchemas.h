#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#undef signals
#include <gio/gio.h>
#define signals Q_SIGNALS

#include <cstdlib>
#include <memory>

// GNOME's schemas for custom shortcuts as far as Paxlet writes them,
// compiled into a folder of the test's own, over GSettings' memory backend,
// so no test touches the user's settings or needs GNOME installed.
// `withSchemas` false: a compiled folder without them, as on a system
// without gnome-settings-daemon.
class GnomeShortcutSchemas {
public:
    explicit GnomeShortcutSchemas(bool withSchemas = true)
    {
        // Read once per process, before any GSettings exists.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        QFile xml(m_dir.filePath(QStringLiteral("test.gschema.xml")));
        if (!xml.open(QIODevice::WriteOnly))
            return;
        xml.write(withSchemas ? R"(<schemalist>
  <schema id="org.gnome.settings-daemon.plugins.media-keys" path="/org/gnome/settings-daemon/plugins/media-keys/">
    <key name="custom-keybindings" type="as"><default>[]</default></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys.custom-keybinding">
    <key name="name" type="s"><default>''</default></key>
    <key name="command" type="s"><default>''</default></key>
    <key name="binding" type="s"><default>''</default></key>
  </schema>
</schemalist>
)"
                              : "<schemalist/>\n");
        xml.close();
        m_compiled = QProcess::execute(QStringLiteral("glib-compile-schemas"), {m_dir.path()}) == 0;
        if (withSchemas && m_compiled) {
            m_source = g_settings_schema_source_new_from_directory(m_dir.path().toUtf8().constData(), nullptr,
                                                                   FALSE, nullptr);
        }
    }

    ~GnomeShortcutSchemas()
    {
        if (m_source)
            g_settings_schema_source_unref(m_source);
    }

    bool isReady() const { return m_compiled; }
    QString directory() const { return m_dir.path(); }

    // The list of custom shortcut paths, and one entry's key; the settings
    // live in the process's memory backend.
    QStringList list() const
    {
        const std::unique_ptr<GSettings, decltype(&g_object_unref)> settings(listSettings(), g_object_unref);
        gchar** paths = g_settings_get_strv(settings.get(), "custom-keybindings");
        QStringList list;
        for (gchar** it = paths; *it; ++it)
            list.append(QString::fromUtf8(*it));
        g_strfreev(paths);
        return list;
    }
    void setList(const QStringList& paths) const
    {
        const std::unique_ptr<GSettings, decltype(&g_object_unref)> settings(listSettings(), g_object_unref);
        std::vector<QByteArray> bytes;
        std::vector<const gchar*> strings;
        for (const QString& path : paths)
            bytes.push_back(path.toUtf8());
        for (const QByteArray& b : bytes)
            strings.push_back(b.constData());
        strings.push_back(nullptr);
        g_settings_set_strv(settings.get(), "custom-keybindings", strings.data());
    }
    QString entry(const char* path, const char* key) const
    {
        GSettingsSchema* schema =
            g_settings_schema_source_lookup(m_source, "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding",
                                            FALSE);
        const std::unique_ptr<GSettings, decltype(&g_object_unref)> settings(
            g_settings_new_full(schema, nullptr, path), g_object_unref);
        g_settings_schema_unref(schema);
        gchar* value = g_settings_get_string(settings.get(), key);
        const QString text = QString::fromUtf8(value);
        g_free(value);
        return text;
    }

private:
    GSettings* listSettings() const
    {
        GSettingsSchema* schema =
            g_settings_schema_source_lookup(m_source, "org.gnome.settings-daemon.plugins.media-keys", FALSE);
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        g_settings_schema_unref(schema);
        return settings;
    }

    QTemporaryDir m_dir;
    bool m_compiled = false;
    GSettingsSchemaSource* m_source = nullptr;
};
