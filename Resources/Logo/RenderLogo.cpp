// Renders an SVG at its own size into a transparent PNG:
//   qel_render_logo <in.svg> <out.png>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: qel_render_logo <in.svg> <out.png>\n";
        return 2;
    }

    // Declared first, so JUCE stays initialised until the image, the drawable and the stream below
    // have been destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File input (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    auto svg = juce::XmlDocument::parse (input);
    auto drawable = svg != nullptr ? juce::Drawable::createFromSVG (*svg) : nullptr;
    if (drawable == nullptr)
    {
        std::cerr << "cannot read " << input.getFullPathName() << "\n";
        return 1;
    }

    // Only the leading whole number counts, so a width of "512px" gives 512.
    const auto width = svg->getIntAttribute ("width");
    const auto height = svg->getIntAttribute ("height");
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        // The context ends with this block, so the drawing is finished before the PNG writer reads
        // the pixels.
        juce::Graphics g (image);
        drawable->draw (g, 1.0f);
    }

    // A FileOutputStream opens an existing file at its end, so without this the new PNG would land
    // behind the old content.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::cerr << "cannot write " << output.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
