// demopack OUTPUT FOLDER MEMBER...
//
// Writes a ZIP archive of the members (files of FOLDER, stored under their own names, in the
// order given), deflated, each stamped 2026-01-01 00:00:00 and with no extra fields, so the
// output depends on the members' bytes alone.
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: demopack OUTPUT FOLDER MEMBER...\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string folder = argv[2];
    std::remove(output.c_str());
    int error = 0;
    zip_t* archive = zip_open(output.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::cerr << "demopack: cannot create " << output << "\n";
        return 1;
    }
    // 2026-01-01 00:00:00 as the DOS time fields libzip writes, the same in every time zone.
    std::tm stamp{};
    stamp.tm_year = 126;
    stamp.tm_mon = 0;
    stamp.tm_mday = 1;
    stamp.tm_isdst = 0;
    const time_t when = std::mktime(&stamp);
    // The buffers stay alive until zip_close() has written them.
    std::vector<std::string> contents;
    contents.reserve(size_t(argc));
    for (int k = 3; k < argc; ++k) {
        std::ifstream in(folder + "/" + argv[k], std::ios::binary);
        if (!in) {
            std::cerr << "demopack: cannot read " << folder << "/" << argv[k] << "\n";
            zip_discard(archive);
            return 1;
        }
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        zip_source_t* source = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, argv[k], source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            std::cerr << "demopack: cannot add " << argv[k] << ": " << zip_strerror(archive) << "\n";
            zip_discard(archive);
            return 1;
        }
        zip_file_set_mtime(archive, zip_uint64_t(index), when, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(archive) != 0) {
        std::cerr << "demopack: cannot write " << output << ": " << zip_strerror(archive) << "\n";
        zip_discard(archive);
        return 1;
    }
    return 0;
}
