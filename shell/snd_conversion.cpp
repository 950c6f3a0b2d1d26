// Converting one SND file into its MML and MIDI files.

#include <memory>
#include <string>

#include "common/texts.h"
#include "shell/conversion_steps.h"
#include "shell/responsive_source.h"
#include "shell/source_file.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"
#include "mml/mml_line_sink.h"
#include "convert/snd_converter.h"
#include "snd/snd_reader.h"

namespace tone {

namespace {

// The MML text goes to its file a line at a time, each with its CR LF, in
// one write; the line buffer is reused, so a line costs no allocation.
class OutputLineSink final : public MmlLineSink {
public:
    explicit OutputLineSink(OutputFile& output) : output_(output) {}

    std::expected<void, Error> writeLine(std::string_view line) override {
        buffer_.assign(line);
        buffer_ += "\r\n";
        return output_.append(std::span(reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size()));
    }

private:
    OutputFile& output_;
    std::string buffer_;
};

// Walks the records into the MML file. After a fault in the records the
// lines written so far are kept, closed as at the end of the program; after
// a run-time failure the file is dropped (and so it is when the window is
// closed meanwhile: the view discards it).
std::expected<void, Error> writeMmlText(const SndReader& reader, OutputFile& mml, MidiTrackBuilder& midi,
                                        ConversionView& view) {
    OutputLineSink sink(mml);
    view.outputOpened(&mml);
    view.setStatus(texts::kStatusConverting);
    auto converted = convertSnd(reader, sink, midi);
    view.outputOpened(nullptr);
    if (!converted && converted.error().kind == Error::Kind::System) {
        mml.abandon();
        return converted;
    }
    if (auto committed = mml.commit(); !committed) return committed;
    return converted;
}

}  // namespace

std::expected<void, Error> convertSndFile(const ConversionPaths& paths, ConversionView& view,
                                          FileSystem& fileSystem) {
    view.showPaths(paths);
    auto source = openSource(paths);
    if (!source) return std::unexpected(source.error());
    view.drawFrame();

    view.setStatus(texts::kStatusPreparing);
    const auto reader = std::make_unique<SndReader>();
    ResponsiveSource input(source->file, view);
    if (auto loaded = reader->load(input); !loaded) return loaded;
    source->file.close();

    auto mml = OutputFile::create(paths.firstOutput, fileSystem);
    if (!mml) return std::unexpected(mml.error());
    const auto midi = std::make_unique<MidiTrackBuilder>();
    if (auto written = writeMmlText(*reader, *mml, *midi, view); !written) return written;

    view.setStatus(texts::kStatusWritingSmf);
    if (auto written = writeWholeFile(paths.midi, SmfWriter::fileBytes(midi->trackBytes()), fileSystem); !written) return written;
    view.converted();
    view.fillProgress(kFullProgress);
    view.setStatus({});
    return {};
}

}  // namespace tone
