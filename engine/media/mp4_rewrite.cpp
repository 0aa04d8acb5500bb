/*
 * Copies the packets of a finished MP4, without encoding them again, into a ".part" file and
 * renames that over the original. RewriteMp4WithIndex opens the input and Remux writes the new
 * file. On a reported failure the ".part" file is removed and the original keeps its name.
 */
#include "engine/media/mp4_rewrite.h"

#include <filesystem>
#include <system_error>

#include "engine/media/av_library.h"

namespace rw {

namespace {

// Copies every packet of `in` into a new file at `out`.
bool Remux(const AvLibrary& av, AVFormatContext* in, const std::string& out, const AVDictionary* tags, std::string& error) {
    AVFormatContext* dst = nullptr;
    // The format is named outright because the ".part" ending tells FFmpeg nothing about it.
    int rc = av.avformat_alloc_output_context2(&dst, nullptr, "mp4", out.c_str());
    if (rc < 0 || !dst) {
        error = av.Error("mp4 output", rc);
        return false;
    }
    bool good = true;
    // Streams are added in input order, so a packet's stream_index fits both files.
    for (unsigned i = 0; good && i < in->nb_streams; ++i) {
        AVStream* st = av.avformat_new_stream(dst, nullptr);
        if (!st || av.avcodec_parameters_copy(st->codecpar, in->streams[i]->codecpar) < 0) {
            error = "out of memory for the rewritten file";
            good = false;
        } else {
            // Zero lets the muxer choose the tag that suits its own container.
            st->codecpar->codec_tag = 0;
            st->time_base = in->streams[i]->time_base;
        }
    }
    if (good) av.av_dict_copy(&dst->metadata, tags, 0);
    AVDictionary* options = nullptr;
    // Without this flag the muxer drops tags whose names it doesn't know.
    av.av_dict_set(&options, "movflags", "use_metadata_tags", 0);
    if (good && (rc = av.avio_open(&dst->pb, out.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = av.Error(out.c_str(), rc);
        good = false;
    }
    if (good && (rc = av.avformat_write_header(dst, &options)) < 0) {
        error = av.Error("mp4 header", rc);
        good = false;
    }
    av.av_dict_free(&options);
    AVPacket* packet = av.av_packet_alloc();
    while (good && (rc = av.av_read_frame(in, packet)) >= 0) {
        // Writing the header may change the output's time base, so it is read here: from 1/30 to
        // 1/15360, a timestamp of 2 becomes 1024.
        av.av_packet_rescale_ts(packet, in->streams[packet->stream_index]->time_base,
                             dst->streams[packet->stream_index]->time_base);
        // The byte position belonged to the old file.
        packet->pos = -1;
        if ((rc = av.av_interleaved_write_frame(dst, packet)) < 0) {
            error = av.Error("writing", rc);
            good = false;
        }
        av.av_packet_unref(packet);
    }
    av.av_packet_free(&packet);
    if (good && (rc = av.av_write_trailer(dst)) < 0) {
        error = av.Error("mp4 index", rc);
        good = false;
    }
    // Runs after failures too, since freeing the context doesn't close the file; `good` keeps an
    // earlier error from being overwritten.
    if (dst->pb && (rc = av.avio_closep(&dst->pb)) < 0 && good) {
        error = av.Error("closing", rc);
        good = false;
    }
    av.avformat_free_context(dst);
    return good;
}

}  // namespace

bool RewriteMp4WithIndex(const AvLibrary& av, const std::string& path, const AVDictionary* tags, std::string& error) {
    AVFormatContext* in = nullptr;
    int rc = av.avformat_open_input(&in, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = av.Error(path.c_str(), rc);
        return false;
    }
    const std::string part = path + ".part";
    bool good = (rc = av.avformat_find_stream_info(in, nullptr)) >= 0;
    if (!good) error = av.Error("reading back", rc);
    good = good && Remux(av, in, part, tags, error);
    av.avformat_close_input(&in);
    std::error_code ec;
    if (good) {
        // Reached only once Remux has closed the new file without error.
        std::filesystem::rename(part, path, ec);
        if (ec) error = "cannot replace " + path + ": " + ec.message();
    }
    if (!good || ec) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace rw
