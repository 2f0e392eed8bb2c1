extends Spatial

var t = 0.0

func _process(delta):
	t += delta
	translation.x = sin(t)
