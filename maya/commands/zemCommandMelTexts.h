// The longer MEL texts of the command-table rows.
#pragma once

extern const char kCreateCameraFromViewMel[];
extern const char kViewGridTGLMel[];
extern const char kGridAllTGLMel[];
extern const char kViewJointsTGLMel[];
extern const char kViewLightsTGLMel[];
extern const char kEdgedFacesTGLMel[];
extern const char kViewXrayTGLMel[];
extern const char kHypergraphTGLMel[];
extern const char kTimeConfigTGLMel[];

// The web pages open through the shell's association for their URLs, which the build checks.
extern const char kShowHelpMel[];
extern const char kShowHomepageMel[];
extern const char kShowAboutMel[];
