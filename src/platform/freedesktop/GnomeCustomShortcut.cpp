#include "GnomeCustomShortcut.h"

// GLib names a struct member as Qt's keyword.
#undef signals
#include <gio/gio.h>

#include <iterator>
#include <memory>

namespace {

template <typename T>
struct GObjectDelete {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDelete<T>>;

struct SchemaDelete {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
using SchemaPtr = std::unique_ptr<GSettingsSchema, SchemaDelete>;

struct SourceDelete {
    void operator()(GSettingsSchemaSource* source) const { g_settings_schema_source_unref(source); }
};
using SourcePtr = std::unique_ptr<GSettingsSchemaSource, SourceDelete>;

const char* const listKey = "custom-keybindings";

SourcePtr schemaSource(const std::optional<QString>& directory)
{
    if (!directory) {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        return SourcePtr(source ? g_settings_schema_source_ref(source) : nullptr);
    }
    return SourcePtr(g_settings_schema_source_new_from_directory(directory->toUtf8().constData(), nullptr, FALSE,
                                                                 nullptr));
}

SchemaPtr lookup(GSettingsSchemaSource* source, const char* id, std::initializer_list<const char*> keys)
{
    SchemaPtr schema(source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr);
    for (const char* key : keys) {
        if (schema && !g_settings_schema_has_key(schema.get(), key))
            schema.reset();
    }
    return schema;
}

const char* const entryKeys[] = {"name", "command", "binding"};

// Sets the list of custom shortcuts to what it holds with Paxlet's entry
// (`listed`) or without; the other paths stay in their order.
void setListed(GSettings* list, bool listed)
{
    gchar** paths = g_settings_get_strv(list, listKey);
    if (bool(g_strv_contains(paths, GnomeCustomShortcut::path)) != listed) {
        GStrvBuilder* builder = g_strv_builder_new();
        for (gchar** it = paths; *it; ++it) {
            if (g_strcmp0(*it, GnomeCustomShortcut::path) != 0)
                g_strv_builder_add(builder, *it);
        }
        if (listed)
            g_strv_builder_add(builder, GnomeCustomShortcut::path);
        gchar** changed = g_strv_builder_end(builder);
        g_settings_set_strv(list, listKey, changed);
        g_strfreev(changed);
        g_strv_builder_unref(builder);
    }
    g_strfreev(paths);
}

// The list of custom shortcuts and Paxlet's entry in it; neither when
// GNOME's schemas are not there.
struct Settings {
    GObjectPtr<GSettings> list;
    GObjectPtr<GSettings> entry;
};

std::optional<Settings> openSettings(const std::optional<QString>& directory)
{
    const SourcePtr source = schemaSource(directory);
    const SchemaPtr listSchema = lookup(source.get(), GnomeCustomShortcut::listSchema, {listKey});
    const SchemaPtr entrySchema =
        lookup(source.get(), GnomeCustomShortcut::entrySchema, {entryKeys[0], entryKeys[1], entryKeys[2]});
    if (!listSchema || !entrySchema)
        return std::nullopt;
    return Settings{GObjectPtr<GSettings>(g_settings_new_full(listSchema.get(), nullptr, nullptr)),
                    GObjectPtr<GSettings>(g_settings_new_full(entrySchema.get(), nullptr, GnomeCustomShortcut::path))};
}

} // namespace

GnomeCustomShortcut::GnomeCustomShortcut(std::optional<QString> schemaDirectory)
    : m_schemaDirectory(std::move(schemaDirectory))
{
}

std::optional<QString> GnomeCustomShortcut::enter(const QString& name, const QString& command,
                                                  const QString& binding) const
{
    const std::optional<Settings> settings = openSettings(m_schemaDirectory);
    if (!settings) {
        return QStringLiteral("Die GNOME-Einstellungen für eigene Tastenkürzel sind auf diesem System nicht "
                              "installiert (gnome-settings-daemon fehlt). Paxlet hat nichts eingetragen.");
    }
    const QString values[] = {name, command, binding};
    for (std::size_t i = 0; i < std::size(entryKeys); ++i)
        g_settings_set_string(settings->entry.get(), entryKeys[i], values[i].toUtf8().constData());
    setListed(settings->list.get(), true);
    g_settings_sync();
    return std::nullopt;
}

bool GnomeCustomShortcut::isEntered() const
{
    const std::optional<Settings> settings = openSettings(m_schemaDirectory);
    if (!settings)
        return false;
    gchar** paths = g_settings_get_strv(settings->list.get(), listKey);
    const bool listed = g_strv_contains(paths, path);
    g_strfreev(paths);
    return listed;
}

void GnomeCustomShortcut::remove() const
{
    const std::optional<Settings> settings = openSettings(m_schemaDirectory);
    if (!settings)
        return;
    setListed(settings->list.get(), false);
    for (const char* key : entryKeys)
        g_settings_reset(settings->entry.get(), key);
    g_settings_sync();
}
