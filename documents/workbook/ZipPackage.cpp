/*
 * Holds a zip package in memory as an ordered list of named byte arrays, so entries can be read
 * and replaced by name and the whole archive written back. load reads the file into one buffer,
 * checks the entry count and the declared sizes against the limits, then copies each file entry in
 * archive order. save builds a new archive in a temporary file beside the target and renames it
 * over the target. Lookups are linear scans by exact name. m_error is mutable so the const save
 * can report failures too.
 */
#include "documents/workbook/ZipPackage.h"

#include "documents/workbook/ReadLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <filesystem>
#include <system_error>

namespace nemosa::xlsx {

bool ZipPackage::load(const QString& path) {
    m_entries.clear();
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    // Read the bytes ourselves: libzip then never holds the file, and Korean paths need no conversion.
    QByteArray bytes = file.readAll();
    zip_error_t zerr;
    zip_error_init(&zerr);
    // Flag 0 keeps ownership of the bytes with us; `bytes` lives until the function returns, after
    // the final zip_discard.
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerr);
    if (!src) {
        m_error = QString::fromUtf8(zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return false;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &zerr);
    if (!za) {
        m_error = QString::fromUtf8(zip_error_strerror(&zerr));
        // When opening fails the source still belongs to the caller, so it is freed here; on
        // success zip_discard releases it with the archive.
        zip_source_free(src);
        zip_error_fini(&zerr);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n > kMaxZipEntries) {
        m_error = QStringLiteral("압축 파일의 항목이 너무 많습니다 (%1개, 최대 %2개).").arg(n).arg(kMaxZipEntries);
        zip_discard(za);
        zip_error_fini(&zerr);
        return false;
    }
    // The sizes the package declares are checked before anything is unpacked: a small file may
    // claim gigabytes.
    quint64 total = 0;
    // Entries whose stat fails or lacks a size are skipped in this pass; the second pass rejects
    // them. Example: sizes 10, 20, 30 give running totals 10, 30, 60, and the first total over
    // kMaxZipTotalBytes stops the load, reporting that limit unless the entry alone exceeds
    // kMaxZipEntryBytes.
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            continue;
        total += st.size;
        if (st.size > kMaxZipEntryBytes || total > kMaxZipTotalBytes) {
            m_error = QStringLiteral("압축 파일의 항목 %1이(가) 너무 큽니다 (풀린 크기 %2바이트, 최대 %3바이트).")
                          .arg(QString::fromUtf8(st.name ? st.name : ""))
                          .arg(st.size)
                          .arg(st.size > kMaxZipEntryBytes ? kMaxZipEntryBytes : kMaxZipTotalBytes);
            zip_discard(za);
            zip_error_fini(&zerr);
            return false;
        }
    }
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            continue;
        const QString name = QString::fromUtf8(st.name);
        // Names ending in "/" are directory entries and hold no data.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxZipEntryBytes) {
            m_error = QStringLiteral("압축 파일의 항목 %1의 크기를 알 수 없습니다.").arg(name);
            zip_discard(za);
            zip_error_fini(&zerr);
            return false;
        }
        zip_file_t* zf = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!zf) {
            m_error = QString::fromUtf8(zip_strerror(za));
            zip_discard(za);
            zip_error_fini(&zerr);
            return false;
        }
        QByteArray data;
        data.resize(qsizetype(st.size));
        // An empty entry skips zip_fread; otherwise the bytes read must equal the declared size,
        // so a short read fails.
        const zip_int64_t got = st.size ? zip_fread(zf, data.data(), st.size) : 0;
        zip_fclose(zf);
        if (got < 0 || zip_uint64_t(got) != st.size) {
            m_error = QStringLiteral("zip entry %1 could not be read").arg(name);
            zip_discard(za);
            zip_error_fini(&zerr);
            return false;
        }
        m_entries.append({name, data});
    }
    zip_discard(za);
    zip_error_fini(&zerr);
    return true;
}

bool ZipPackage::save(const QString& path) const {
    m_error.clear();
    const QFileInfo info(path);
    // The temporary file sits in the target's folder so the final rename stays on one file system.
    QTemporaryFile tmp(info.absolutePath() + QStringLiteral("/.xlsx-XXXXXX"));
    tmp.setAutoRemove(true);
    if (!tmp.open()) {
        m_error = tmp.errorString();
        return false;
    }
    const QByteArray tmpName = QFile::encodeName(tmp.fileName());
    // Closed so libzip can open it by name; auto-remove still deletes it on any early return.
    tmp.close();
    int zerrCode = 0;
    // ZIP_TRUNCATE starts from an empty archive rather than the empty temporary file's contents.
    zip_t* za = zip_open(tmpName.constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerrCode);
    if (!za) {
        m_error = QStringLiteral("zip create failed (%1)").arg(zerrCode);
        return false;
    }
    // The buffers must stay alive until zip_close: they belong to m_entries, which is not touched here.
    for (const Entry& e : m_entries) {
        zip_source_t* s = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        // A source that zip_file_add rejects still belongs to the caller and is freed;
        // ZIP_FL_OVERWRITE lets a later entry of the same name replace an earlier one.
        if (!s || zip_file_add(za, e.name.toUtf8().constData(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (s)
                zip_source_free(s);
            m_error = QString::fromUtf8(zip_strerror(za));
            zip_discard(za);
            return false;
        }
    }
    // zip_close does the actual writing; on failure the handle stays open and must be discarded.
    if (zip_close(za) != 0) {
        m_error = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        return false;
    }
    // A new file gets the usual read permissions (the temporary one is private).
    QFile::setPermissions(tmp.fileName(), QFile::exists(path) ? QFile::permissions(path)
                                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Replaces an existing file in one step; an old copy that another program holds stays intact.
    std::error_code ec;
#ifdef Q_OS_WIN
    std::filesystem::rename(std::filesystem::path(tmp.fileName().toStdWString()),
                            std::filesystem::path(path.toStdWString()), ec);
#else
    std::filesystem::rename(std::filesystem::path(tmpName.toStdString()),
                            std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
#endif
    if (ec) {
        m_error = QString::fromStdString(ec.message());
        return false;
    }
    // The file now lives at `path`, so the temporary object must not try to remove it.
    tmp.setAutoRemove(false);
    return true;
}

bool ZipPackage::contains(const QString& name) const {
    for (const Entry& e : m_entries)
        if (e.name == name)
            return true;
    return false;
}

// The first entry with the exact name; an empty array when none, which looks the same as an empty
// entry, so contains tells them apart.
QByteArray ZipPackage::entry(const QString& name) const {
    for (const Entry& e : m_entries)
        if (e.name == name)
            return e.data;
    return QByteArray();
}

// An existing entry is replaced in place and keeps its position; a new one is appended, so save
// writes it last.
void ZipPackage::setEntry(const QString& name, const QByteArray& data) {
    for (Entry& e : m_entries)
        if (e.name == name) {
            e.data = data;
            return;
        }
    m_entries.append({name, data});
}

QList<QString> ZipPackage::names() const {
    QList<QString> out;
    for (const Entry& e : m_entries)
        out.append(e.name);
    return out;
}

} // namespace nemosa::xlsx
